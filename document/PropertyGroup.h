#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "document/ViewContext.h"
#include "foundation/String.h"
#include "foundation/TreeNode.h"
#include "foundation/Vec3.h"

class DragBinder;
class ProjectFileStream;
class PropertyGroup;
class TreeDocument;
class ViewCamera;

// A command that a group offers in the project tree's context menu; its index in the
// group's list is the index HandleMenu receives. The icon is size x size pixels of 3 bytes
// red, green, blue (not owned: static image data).
struct MenuCommand {
    String text;
    const uint8_t* iconPixels = nullptr;
    int32_t iconSize = 16;
};

// Makes a new, unlinked group for a type tag, or null for a tag it does not know.
using GroupFactory = std::unique_ptr<PropertyGroup> (*)(const String& typeName);

// The node of a project's tree: settings groups, folders, cameras, particle groups and
// controllers. A group owns its children and deletes its subtree when destroyed. Its type
// tag names its class in the project file and selects its property sheet.
//
// In the project file a group is an "AddItem <tag>" line followed by a block with its own
// keywords, then its children the same way:
//     AddItem ControllerGroup
//     {
//         Name "Forces"
//         AddItem Gravity
//         {
//             ...
//         }
//     }
//
// The walks (BroadcastToTree ... PickInTree, WriteProjectTree) visit a node, its whole
// subtree, then its following siblings, so that a walk from the root covers the tree.
// Derived classes that hold a camera of their own name its class ::ViewCamera, since the
// ViewCamera operation hides the class name inside every group.
class PropertyGroup : public TreeNode {
public:
    PropertyGroup() = default;
    // A fresh, unlinked node with empty lists that takes only the other's name.
    PropertyGroup(const PropertyGroup& other);
    PropertyGroup& operator=(const PropertyGroup&) = delete;
    ~PropertyGroup() override = default;

    // The tag that names the class in the project file; compared exactly.
    virtual const char* TypeName() const { return "PropertyGroup"; }
    // Re-evaluates the group at the time (seconds) after the row's value was edited (row 0:
    // a general update). Returns the ChangeFlag bits that the update caused.
    virtual uint32_t Update(double time, int32_t rowId);
    // Whether the group used the key; the document is the listener of what it does.
    virtual bool HandleKey(int32_t key, TreeDocument& listener);
    // Runs the command of the command menu at the index; whether it did.
    virtual bool HandleMenu(int32_t index, TreeDocument& listener);
    // Appends the group's drawables to the context's list; the number added.
    virtual int32_t Draw(ViewContext& context);
    // Frees GL objects before the view's GL context goes away.
    virtual void ReleaseDrawResources() {}
    // The camera through which a group that can drive the 3D view looks; null for the rest.
    virtual ::ViewCamera* ViewCamera() { return nullptr; }
    // The binder that drags the row's value in the 3D view; owned by the group.
    virtual DragBinder* BeginViewDrag(uint32_t qualifiers, int32_t rowId);
    // True when the group is hit along the segment closer than distance, which it lowers.
    virtual bool HitTest(const Vec3& start, const Vec3& end, double& distance);
    // Writes the group's own keywords inside its block: kStreamOk or the stream's error.
    virtual int WriteProject(ProjectFileStream& stream);
    // Consumes the keyword's line (the keyword itself is read); false when the keyword is
    // not the group's, and the caller then skips the line. Every override offers the keyword
    // to this base first, which reads "AddItem" blocks into children.
    virtual bool ReadProject(ProjectFileStream& stream, const String& keyword);

    // Walks.
    // Update (time, 0) on every node; the OR of the masks.
    uint32_t BroadcastToTree(double time);
    // The first node in walk order whose tag is typeName; null when none.
    PropertyGroup* FindGroupByType(const char* typeName);
    // Draw on every node; the sum.
    int32_t DrawTree(ViewContext& context);
    void ReleaseDrawResourcesInTree();
    // HitTest with the running distance on every node that is not selected; the last one
    // hit in walk order, or null.
    PropertyGroup* PickInTree(const Vec3& start, const Vec3& end, double& distance);

    // The project file.
    // The node, its subtree and its following siblings as nested AddItem blocks; kStreamOk
    // or the first error, after which nothing more is written (every open block is closed).
    [[nodiscard]] int WriteProjectTree(ProjectFileStream& stream);
    // Reads one "{" ... "}" block into this group; the code that ended it, kStreamEndOfBlock
    // at its closing brace.
    [[nodiscard]] int ReadGroupBlock(ProjectFileStream& stream);

    // Tree links as groups; every node of a group tree is a group.
    PropertyGroup* ParentGroup() const { return static_cast<PropertyGroup*>(Parent()); }
    PropertyGroup* FirstChildGroup() const { return static_cast<PropertyGroup*>(FirstChild()); }
    PropertyGroup* NextSiblingGroup() const { return static_cast<PropertyGroup*>(NextSibling()); }
    PropertyGroup* PreviousSiblingGroup() const { return static_cast<PropertyGroup*>(PreviousSibling()); }
    // Whether node is this group or lies in its subtree; the node is compared, never read.
    bool Holds(const PropertyGroup* node) const;

    const String& Name() const { return name_; }
    void SetName(const String& name) { name_ = name; }
    // The name itself, for the sheets' name rows, which edit it in place.
    String* NameForEditing() { return &name_; }
    // The context-menu commands, in menu order.
    const std::vector<MenuCommand>& Commands() const { return commands_; }
    void AddCommand(const char* text, const uint8_t* iconPixels, int32_t iconSize = 16);
    // Empties the menu, for an item that offers none of the commands its base adds.
    void ClearCommands() { commands_.clear(); }
    // The ids of the rows selected in the group's property sheet.
    std::vector<int32_t>& OpenRows() { return openRows_; }
    // Set by the document while the group is in its selection.
    bool IsSelected() const { return selected_; }
    void SetSelected(bool selected) { selected_ = selected; }
    // The item's on/off state, and whether it has one that the project tree shows.
    bool IsActive() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    bool HasOnOff() const { return hasOnOff_; }
    void SetHasOnOff(bool hasOnOff) { hasOnOff_ = hasOnOff; }

    // The factory that the reader creates groups with; returns the one it replaces. Starts
    // as CreateByTypeName.
    static GroupFactory InstallTypeFactory(GroupFactory factory);
    static GroupFactory TypeFactory();
    // A plain PropertyGroup for the tag "PropertyGroup"; null for every other tag.
    static std::unique_ptr<PropertyGroup> CreateByTypeName(const String& typeName);

    // Deeper AddItem blocks are skipped as unknown: the reader recurses once per level.
    static constexpr uint32_t kMaxReadDepth = 256;

private:
    // Reads the keywords of this group's block up to its end; the code that ended it.
    int ReadKeywords(ProjectFileStream& stream);
    // Reads the block of an "AddItem" line whose tag is read; null when the item is dropped.
    std::unique_ptr<PropertyGroup> ReadChild(ProjectFileStream& stream);
    void AppendReadChild(std::unique_ptr<PropertyGroup> child);

    String name_;
    std::vector<MenuCommand> commands_;
    std::vector<int32_t> openRows_;
    bool selected_ = false;
    bool active_ = false;
    bool hasOnOff_ = false;
    // While this group's block is read: its last child, so that appending the children of a
    // long block does not walk the sibling chain each time. Readers do not remove children
    // of the group whose block they read.
    bool readingBlock_ = false;
    PropertyGroup* readTail_ = nullptr;
};
