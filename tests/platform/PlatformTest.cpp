/*
 * Tests small parts of the platform layer in isolation: finding host services by name, telling a
 * render node from its system id, the link from a displacement entry back to its record, and two
 * panel flag values. The lookup tests pass a fake function that notes its arguments in variables
 * shared by the tests, so a check on those variables must follow the call it is about.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/CompanionRecords.h"
#include "platform/CreateServices.h"
#include "platform/DirectoryInfo.h"
#include "platform/FileRequest.h"
#include "platform/GlobalLookup.h"
#include "platform/ImageList.h"
#include "platform/InfoMessages.h"
#include "platform/ItemInfo.h"
#include "platform/ModuleDescriptor.h"
#include "platform/NativeControl.h"
#include "platform/ObjectInfo.h"
#include "platform/PanelInput.h"
#include "platform/PanelServices.h"
#include "platform/PlayLists.h"
#include "platform/SceneInfo.h"
#include "platform/SystemCalls.h"
#include "platform/SystemId.h"

namespace {

std::string lastName;
GlobalUse lastUse = GlobalUse::Transient;
SceneInfo scene{"scene", "/tmp/scene.lws", 1, 60, 30.0};

// Answers only to the scene service's name, so one fake serves both the found and the absent case.
void* FakeLookup(const char* name, GlobalUse use) {
    lastName = name;
    lastUse = use;
    return lastName == SceneInfo::kName ? &scene : nullptr;
}

TEST(GlobalLookup, AsksByTheServiceNameForTransientUse) {
    EXPECT_EQ(LookupService<SceneInfo>(FakeLookup), &scene);
    EXPECT_EQ(lastName, "LW Scene Info");
    EXPECT_EQ(lastUse, GlobalUse::Transient);
    EXPECT_EQ(LookupService<PanelServices>(FakeLookup), nullptr);
    EXPECT_EQ(lastName, "LWPanelServices");
}

TEST(GlobalLookup, NullLookupGivesNoService) { EXPECT_EQ(LookupService<InfoMessages>(nullptr), nullptr); }

TEST(SystemId, OnlyTheTopNibbleMarksARenderNode) {
    // 0x30000000 and 0xA0000000 also have the 0x20000000 bit set yet must fail, so the whole
    // nibble has to equal 2.
    struct Case {
        uint32_t value;
        bool renderNode;
    } cases[] = {{0, false}, {0x20000000, true}, {0x2000ABCD, true}, {0x30000000, false}, {0xA0000000, false}};
    for (const Case& c : cases) EXPECT_EQ(IsRenderNode(c.value), c.renderNode) << std::hex << c.value;
}

class TestDisplacement : public DisplacementRecord {
public:
    void SetEffectFile(EffectFile* file) override { effectFile = file; }
};

TEST(CompanionRecords, DisplacementEntryLeadsBackToItsRecord) {
    TestDisplacement record;
    DisplacementEntry* entry = &record.entry;
    EXPECT_EQ(entry->record, &record);
    EXPECT_EQ(record.sizeFactor, 1.0);
}

TEST(PanelServices, OpenFlagCombinationsHaveTheirHostValues) {
    EXPECT_EQ(kPanelOpenWithCancel, 30u);
    EXPECT_EQ(kPanelOpenOkOnly, 28u);
}

}  // namespace
