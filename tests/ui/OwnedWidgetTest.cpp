/*
 * Keeps the geometry at construction, builds panel and owner from it once UiTest::SetUp has run,
 * and undoes those steps in reverse.
 */
#include "OwnedWidgetTest.h"

OwnedWidgetTest::OwnedWidgetTest(int32_t panelWidth, int32_t panelHeight, const Rect& ownerRect)
    : panelWidth_(panelWidth), panelHeight_(panelHeight), ownerRect_(ownerRect) {}

void OwnedWidgetTest::SetUp() {
    UiTest::SetUp();
    panel = OpenPanel(panelWidth_, panelHeight_);
    owner = std::make_unique<WidgetRecorder>(panel.get(), ownerRect_);
}

void OwnedWidgetTest::TearDown() {
    owner.reset();
    panel.reset();
    UiTest::TearDown();
}
