#include "document/PropertyGroup.h"

#include <utility>

#include "document/StatusInfo.h"
#include "formats/ProjectFileStream.h"

namespace {

constexpr const char* kAddItem = "AddItem";

GroupFactory typeFactory = &PropertyGroup::CreateByTypeName;

// The node after this one in walk order: its first child, else the next sibling of the
// nearest node at or above it, never climbing to `top`. With top = the start's parent the
// walk goes on through the start's following siblings; with top = the start it stays in
// the start's subtree. A loop, so that neither deep nor long trees use the stack.
PropertyGroup* NextInWalk(PropertyGroup* node, const PropertyGroup* top) {
    if (PropertyGroup* child = node->FirstChildGroup()) return child;
    for (; node && node != top; node = node->ParentGroup())
        if (PropertyGroup* next = node->NextSiblingGroup()) return next;
    return nullptr;
}

// Calls visit on the start, its subtree and its following siblings, in walk order.
template <class Visit>
void Walk(PropertyGroup* start, Visit visit) {
    const PropertyGroup* top = start->ParentGroup();
    for (PropertyGroup* node = start; node; node = NextInWalk(node, top)) visit(*node);
}

// The first node from the start on (below `top`, see NextInWalk) that matches; null when none.
template <class Match>
PropertyGroup* FindInWalk(PropertyGroup* start, const PropertyGroup* top, Match match) {
    for (PropertyGroup* node = start; node; node = NextInWalk(node, top))
        if (match(*node)) return node;
    return nullptr;
}

void ReportReadPosition(const ProjectFileStream& stream) {
    if (StatusInfo* status = CurrentStatus()) status->SetPosition(static_cast<uint32_t>(stream.ReadPosition()));
}

}  // namespace

PropertyGroup::PropertyGroup(const PropertyGroup& other) : TreeNode(), name_(other.name_) {}

uint32_t PropertyGroup::Update(double /*time*/, int32_t /*rowId*/) { return 0; }
bool PropertyGroup::HandleKey(int32_t /*key*/, TreeDocument& /*listener*/) { return false; }
bool PropertyGroup::HandleMenu(int32_t /*index*/, TreeDocument& /*listener*/) { return false; }
int32_t PropertyGroup::Draw(ViewContext& /*context*/) { return 0; }
DragBinder* PropertyGroup::BeginViewDrag(uint32_t /*qualifiers*/, int32_t /*rowId*/) { return nullptr; }
bool PropertyGroup::HitTest(const Vec3& /*start*/, const Vec3& /*end*/, double& /*distance*/) { return false; }
int PropertyGroup::WriteProject(ProjectFileStream& /*stream*/) { return kStreamOk; }

void PropertyGroup::AddCommand(const char* text, const uint8_t* iconPixels, int32_t iconSize) {
    commands_.push_back({text, iconPixels, iconSize});
}

bool PropertyGroup::Holds(const PropertyGroup* node) const {
    auto* self = const_cast<PropertyGroup*>(this);
    return FindInWalk(self, self, [&](const PropertyGroup& at) { return &at == node; }) != nullptr;
}

// ---- Walks ----

uint32_t PropertyGroup::BroadcastToTree(double time) {
    uint32_t mask = 0;
    Walk(this, [&](PropertyGroup& node) { mask |= node.Update(time, 0); });
    return mask;
}

PropertyGroup* PropertyGroup::FindGroupByType(const char* typeName) {
    const auto named = [&](const PropertyGroup& node) { return String(node.TypeName()).Equals(typeName); };
    return FindInWalk(this, ParentGroup(), named);
}

int32_t PropertyGroup::DrawTree(ViewContext& context) {
    int32_t drawn = 0;
    Walk(this, [&](PropertyGroup& node) { drawn += node.Draw(context); });
    return drawn;
}

void PropertyGroup::ReleaseDrawResourcesInTree() {
    Walk(this, [](PropertyGroup& node) { node.ReleaseDrawResources(); });
}

PropertyGroup* PropertyGroup::PickInTree(const Vec3& start, const Vec3& end, double& distance) {
    PropertyGroup* best = nullptr;
    Walk(this, [&](PropertyGroup& node) {
        if (!node.selected_ && node.HitTest(start, end, distance)) best = &node;
    });
    return best;
}

// ---- Writing ----

namespace {

// Closes the node's block, then the blocks of the ancestors whose last child it ends, up to
// `top`. Moves node to the next one to write (null at the end of the walk) and lowers open
// by the blocks closed. Returns the first EndBlock error.
int LeaveNode(ProjectFileStream& stream, PropertyGroup*& node, const PropertyGroup* top, uint32_t& open) {
    for (;;) {
        --open;
        const int code = stream.EndBlock();
        if (code != kStreamOk) return code;
        if (PropertyGroup* next = node->NextSiblingGroup()) {
            node = next;
            return kStreamOk;
        }
        node = node->ParentGroup();
        if (node == top) {
            node = nullptr;
            return kStreamOk;
        }
    }
}

}  // namespace

// A loop over the walk with a count of the blocks it opened, so that neither deep nor long
// trees use the stack; after a failure every open block is still closed.
int PropertyGroup::WriteProjectTree(ProjectFileStream& stream) {
    const PropertyGroup* top = ParentGroup();
    uint32_t open = 0;
    int code = kStreamOk;
    for (PropertyGroup* node = this; node;) {
        code = stream.WriteKeyValue(kAddItem, node->TypeName());
        if (code != kStreamOk) break;
        ++open;
        code = stream.BeginBlock();
        if (code == kStreamOk) code = node->WriteProject(stream);
        if (code != kStreamOk) break;
        if (PropertyGroup* child = node->FirstChildGroup()) node = child;
        else code = LeaveNode(stream, node, top, open);
        if (code != kStreamOk) break;
    }
    for (; open > 0; --open) stream.EndBlock();
    return code;
}

// ---- Reading ----

bool PropertyGroup::ReadProject(ProjectFileStream& stream, const String& keyword) {
    if (!keyword.Equals(kAddItem)) return false;
    if (std::unique_ptr<PropertyGroup> child = ReadChild(stream)) AppendReadChild(std::move(child));
    return true;
}

// An item that is not read leaves its block (when there is one) to the caller's next
// NextKeyword, which skips it whole: that drops an unknown item with its subtree, and the
// items nested too deeply. Without a "{" nothing is consumed, so the line after the tag
// (perhaps the end of the enclosing block) is read as usual.
std::unique_ptr<PropertyGroup> PropertyGroup::ReadChild(ProjectFileStream& stream) {
    String typeName;
    if (stream.ReadLine(typeName) != kStreamOk) return nullptr;
    if (stream.Depth() >= kMaxReadDepth || !stream.AtBlockStart() || typeFactory == nullptr) return nullptr;
    std::unique_ptr<PropertyGroup> child = typeFactory(typeName);
    if (child == nullptr) return nullptr;
    // A block cut short (the end of the file, a syntax error) drops the item and what it read.
    if (child->ReadGroupBlock(stream) != kStreamEndOfBlock) return nullptr;
    return child;
}

void PropertyGroup::AppendReadChild(std::unique_ptr<PropertyGroup> child) {
    PropertyGroup* added = child.release();
    if (readingBlock_ && readTail_ && readTail_->Parent() == this && readTail_->NextSibling() == nullptr)
        readTail_->AppendSibling(added);
    else
        AppendChild(added);
    if (readingBlock_) readTail_ = added;
}

int PropertyGroup::ReadGroupBlock(ProjectFileStream& stream) {
    const int code = stream.BeginBlock();
    ReportReadPosition(stream);
    if (code != kStreamOk) return code;
    return ReadKeywords(stream);
}

int PropertyGroup::ReadKeywords(ProjectFileStream& stream) {
    const bool wasReading = std::exchange(readingBlock_, true);
    PropertyGroup* const oldTail = std::exchange(readTail_, static_cast<PropertyGroup*>(LastChild()));
    String keyword;
    int code = kStreamOk;
    for (;;) {
        code = stream.NextKeyword(keyword);
        if (code != kStreamOk) break;
        if (!ReadProject(stream, keyword)) stream.SkipLine();
    }
    readingBlock_ = wasReading;
    readTail_ = oldTail;
    return code;
}

// ---- The type factory ----

GroupFactory PropertyGroup::InstallTypeFactory(GroupFactory factory) { return std::exchange(typeFactory, factory); }
GroupFactory PropertyGroup::TypeFactory() { return typeFactory; }

std::unique_ptr<PropertyGroup> PropertyGroup::CreateByTypeName(const String& typeName) {
    if (typeName.Equals("PropertyGroup")) return std::make_unique<PropertyGroup>();
    return nullptr;
}
