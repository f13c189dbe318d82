#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "formats/EffectFileRegistry.h"
#include "foundation/Random.h"
#include "host/Host.h"
#include "host/SceneFiles.h"
#include "platform/PlayLists.h"
#include "project/ProjectDocument.h"
#include "project/WindowGeometry.h"
#include "tests/formats/TempFolder.h"
#include "tests/host/QuietHost.h"
#include "tests/ui/RecordingResponder.h"
#include "ui/ToolkitServices.h"
#include "view3d/ViewGlobals.h"

// The stand-in host with the scene Layout starts with (frames 0 to 60 at 30 per second) in a
// temporary content folder, which is also the current folder; the companion's registry of
// effect files; message boxes answered by a responder; the random seeds reset. The document
// is refreshed from the host and has no project until a test makes one.
class ProjectDocumentTest : public ::testing::Test {
protected:
    ProjectDocumentTest() : host(ContentHost(folder.Root())) {
        EXPECT_TRUE(host.SetScene(NewUnsavedScene(folder.Root())).empty());
        lists.effectFiles = &registry;
        host.Registry().Publish(PlayLists::kName, &lists);
        ToolkitServices::SetLookup(host.Lookup());
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(folder.Root());
        SetRandomSeed();
        SetRuntimeRandSeed();
        MainWindowGeometry() = WindowGeometry{};
        document = std::make_unique<ProjectDocument>();
        document->RefreshFromHost(host.Lookup());
    }
    ~ProjectDocumentTest() override {
        document.reset();
        std::filesystem::current_path(previousFolder);
        ToolkitServices::SetLookup(nullptr);
        SetGridSpacing(1.0);
    }

    static HostOptions ContentHost(const std::string& content) {
        HostOptions options = QuietHost();
        options.contentDirectory = content;
        return options;
    }

    std::string Path(const std::string& name) const { return folder.Path(name); }
    String File(const std::string& name) const { return String(folder.Path(name).c_str()); }

    TempFolder folder;
    Host host;
    EffectFileRegistry registry;
    PlayLists lists{};
    std::filesystem::path previousFolder;
    RecordingResponder responder;
    std::unique_ptr<ProjectDocument> document;
};
