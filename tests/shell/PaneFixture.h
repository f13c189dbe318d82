#pragma once

#include <array>
#include <memory>

#include "PaneTestSupport.h"
#include "TestGroups.h"
#include "platform/CompanionRecords.h"
#include "project/ProjectDocument.h"
#include "scene/SceneEntry.h"
#include "ui/ToolkitServices.h"

// A live displacement record; the companion's telling of a new file is not needed here.
class PaneTestDisplacement final : public DisplacementRecord {
public:
    void SetEffectFile(EffectFile* file) override { effectFile = file; }
};

// A pane under test over a new project (its cameras, particle group and settings groups) on
// the stand-in's headless panel, with a view that records the document's notifications, and
// a scene of two objects: the first with both companion handlers live, the second with a
// live displacement handler and an item-motion block only in the scene file.
class ProjectPaneTest : public PaneTest {
protected:
    void SetUp() override {
        PaneTest::SetUp();
        document = std::make_unique<ProjectDocument>();
        document->RefreshFromHost(host->Lookup());
        document->New();
        document->AttachView(&recorder);
    }
    void TearDown() override {
        document.reset();
        PaneTest::TearDown();
    }

    // Showing the scene page reads Layout again and drops these entries: build them after.
    void BuildScene() {
        SceneEditor& scene = document->Scene();
        scene.RefreshFromLayout();
        SceneEntry* root = scene.Root();
        ASSERT_NE(root, nullptr);
        for (int i = 0; i < 2; ++i) {
            objects[i] = new LayoutItemEntry(SceneEntryType::Object, i == 0 ? "Ball" : "Box");
            root->AppendChild(objects[i]);
        }
        motions[0] = new CompanionMotionEntry(&motionRecords[0]);
        displacements[0] = new CompanionDisplacementEntry(&displacementRecords[0]);
        motions[1] = new CompanionMotionEntry(nullptr);
        displacements[1] = new CompanionDisplacementEntry(&displacementRecords[1]);
        for (int i = 0; i < 2; ++i) {
            objects[i]->AppendChild(motions[i]);
            objects[i]->AppendChild(displacements[i]);
        }
    }
    // The first node of the project tree with the type tag.
    PropertyGroup* Find(const char* typeName) { return document->Root()->FindGroupByType(typeName); }
    void SelectOnly(PropertyGroup* item) {
        document->ClearSelection();
        document->Select(item);
        document->NotifyViews(nullptr, ChangeFlag::Selection);
        Settle();
    }

    std::unique_ptr<ProjectDocument> document;
    FlagRecorder recorder;
    std::array<ItemMotionRecord, 2> motionRecords{};
    std::array<PaneTestDisplacement, 2> displacementRecords;
    std::array<LayoutItemEntry*, 2> objects{};
    std::array<CompanionMotionEntry*, 2> motions{};
    std::array<CompanionDisplacementEntry*, 2> displacements{};
};
