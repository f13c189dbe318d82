#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/PropertyGroup.h"
#include "document/TreeDocument.h"
#include "document/ZDPropertyGroup.h"
#include "engine/ParticleBuffer.h"
#include "formats/ProjectFileStream.h"
#include "ui/DocumentView.h"
#include "view3d/ViewCamera.h"

// Small groups for the document's tests: a folder, an item with a value, a camera that can
// drive the view and is hit at a given distance along any segment, an item with a command
// menu whose commands delete it, rename it or do nothing, and a folder that moves its
// children while its block is read.

// Writes and reads "Name <text>".
class TestFolder : public ZDPropertyGroup {
public:
    explicit TestFolder(const char* name = "") { SetName(name); }
    const char* TypeName() const override { return "Folder"; }
    int WriteProject(ProjectFileStream& stream) override;
    bool ReadProject(ProjectFileStream& stream, const String& keyword) override;
};

// A particle group of the project: the folder's child is the buffer that links point at.
class TestParticleGroup : public TestFolder, public ParticleBuffer {
public:
    explicit TestParticleGroup(const char* name) : TestFolder(name) {}
    const char* TypeName() const override { return "ParticleGroupInstance"; }
};

class TestGroupFolder : public TestFolder {
public:
    TestGroupFolder() : TestFolder("Particle Groups") {}
    const char* TypeName() const override { return "ParticleGroup"; }
};

// Adds "Value <n>"; its writer fails with the stream code `failure` when that is not 0.
class TestItem : public TestFolder {
public:
    explicit TestItem(const char* name = "", int32_t value = 0) : TestFolder(name), value(value) {}
    const char* TypeName() const override { return "Item"; }
    int WriteProject(ProjectFileStream& stream) override;
    bool ReadProject(ProjectFileStream& stream, const String& keyword) override;
    uint32_t Update(double time, int32_t rowId) override;
    int32_t Draw(ViewContext& /*context*/) override { return drawCount; }

    int32_t value = 0;
    int failure = kStreamOk;
    uint32_t updateMask = 0;
    double updatedAt = -1.0;
    int32_t drawCount = 1;
};

// Hit at `hitDistance` when that is closer than the distance asked about.
class TestCamera : public TestFolder {
public:
    explicit TestCamera(const char* name = "", double hitDistance = 2.0) : TestFolder(name), hitDistance(hitDistance) {}
    const char* TypeName() const override { return "Camera"; }
    ::ViewCamera* ViewCamera() override { return &camera; }
    bool HitTest(const Vec3& start, const Vec3& end, double& distance) override;

    ::ViewCamera camera;
    double hitDistance;
};

// Commands: 0 "Delete" (sends MsgItemDelete for itself to the listener), 1 "Rename" (names
// it "renamed" and sends MsgItemChanged). Key 127 deletes it too.
class TestCommandItem : public TestFolder {
public:
    explicit TestCommandItem(const char* name = "");
    const char* TypeName() const override { return "Command"; }
    bool HandleMenu(int32_t index, TreeDocument& listener) override;
    bool HandleKey(int32_t key, TreeDocument& listener) override;

    std::vector<int32_t> menuCalls;
    std::vector<int32_t> keyCalls;
};

// Adds "Wrap <name>": moves the children read so far into a new folder of that name, which
// becomes its only child.
class TestWrapper : public TestFolder {
public:
    const char* TypeName() const override { return "Wrapper"; }
    bool ReadProject(ProjectFileStream& stream, const String& keyword) override;
};

// The tree most tests use:
//   "My Project" { cam "Camera", forces "Forces" { gravity "Gravity" (commands, switched on),
//                  wind "Wind" (switched off), drag "Drag" }, cam2 "Camera 2" }
struct SampleTree {
    SampleTree();

    std::unique_ptr<TestFolder> tree;  // until it is handed to a document
    TestFolder* root = nullptr;
    TestCamera* cam = nullptr;
    TestFolder* forces = nullptr;
    TestCommandItem* gravity = nullptr;
    TestItem* wind = nullptr;
    TestItem* drag = nullptr;
    TestCamera* cam2 = nullptr;
};

// Appends the child to the parent and returns it.
template <class T>
T* AddChild(PropertyGroup* parent, T* child) {
    parent->AppendChild(child);
    return child;
}

// Knows the tags Folder, Item, Camera, Command and Wrapper.
std::unique_ptr<PropertyGroup> CreateTestGroup(const String& typeName);

// Installs CreateTestGroup for the life of the object and restores the factory before it.
class TestFactoryScope {
public:
    TestFactoryScope() : previous_(PropertyGroup::InstallTypeFactory(&CreateTestGroup)) {}
    ~TestFactoryScope() { PropertyGroup::InstallTypeFactory(previous_); }
    TestFactoryScope(const TestFactoryScope&) = delete;
    TestFactoryScope& operator=(const TestFactoryScope&) = delete;

private:
    GroupFactory previous_;
};

// The tree as text, walking from the node through its following siblings:
// "Folder:root(Item:a=1,Camera:c)".
std::string Describe(const PropertyGroup* node);

// The bytes of WriteProjectTree from the node, and its result.
std::string WrittenTree(PropertyGroup& node, int* result = nullptr);
// Reads the bytes as the body of a block (the braces are added) into a plain group and
// returns it; its children are what was read. code gets ReadGroupBlock's result.
std::unique_ptr<PropertyGroup> ReadTree(const std::string& body, int* code = nullptr);

// A view that records the flags of every notification it hears.
class FlagRecorder : public DocumentView {
public:
    FlagRecorder() : DocumentView(nullptr) {}
    void OnDocumentChanged(const void* /*hint*/, uint32_t flags) override { flags_.push_back(flags); }
    // The flags heard since the last call.
    std::vector<uint32_t> Take() { return std::exchange(flags_, {}); }

private:
    std::vector<uint32_t> flags_;
};
