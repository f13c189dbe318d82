#pragma once

#include <cstdint>
#include <memory>

#include "UiTestSupport.h"
#include "WidgetRecorder.h"

// A UiTest with a panel of the given size opened for every test and, at ownerRect inside
// it, a WidgetRecorder that the widget under test is made in and notifies. The owner, and
// the widget with it, go before the panel, and the panel before the host.
class OwnedWidgetTest : public UiTest {
protected:
    OwnedWidgetTest(int32_t panelWidth, int32_t panelHeight, const Rect& ownerRect);
    void SetUp() override;
    void TearDown() override;

    // Delivers the posted messages, the notifications and the repaints they ask for.
    void Settle() { DispatchPostedMessages(PostedDelivery::All); }

    std::unique_ptr<Panel> panel;
    std::unique_ptr<WidgetRecorder> owner;

private:
    int32_t panelWidth_;
    int32_t panelHeight_;
    Rect ownerRect_;
};
