#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Matrix.h"
#include "foundation/Vec3.h"
#include "host/scene/HostEnvelope.h"

// The host's item types, numbered as the plug-in asks for them.
enum class HostItemType : int32_t { Object = 0, Light = 1, Camera = 2, Bone = 3 };

// The motion channels of an item. Rotations are in radians; the pivot is an item-space
// point that the host does not animate, kept as channels so that it is read like the rest.
enum class MotionChannel : int32_t {
    PositionX,
    PositionY,
    PositionZ,
    Heading,
    Pitch,
    Bank,
    ScaleX,
    ScaleY,
    ScaleZ,
    PivotX,
    PivotY,
    PivotZ,
};
inline constexpr int kMotionChannelCount = 12;

// A plug-in block of the scene file: "Plugin <class> <n> <server>" ... "EndPlugin".
struct HostPluginBlock {
    std::string serverClass;         // e.g. "ItemMotionHandler"
    std::string serverName;          // e.g. "Zandrel"
    std::vector<std::string> lines;  // the lines between the Plugin line and "EndPlugin", as read
};

// The right, up and forward axes of an item in the world, each as long as the item's
// world scale along it.
struct HostAxes {
    Vec3 right;
    Vec3 up;
    Vec3 forward;
};

enum class ObjectSource { None, File, Null };

// One item of the host's scene: an object (loaded from a file or a null), a light, a camera
// or a bone, with its keyed motion. Times are in seconds. An item's position places its
// pivot in its parent's item space (the world when it has no parent); the item scales and
// turns about the pivot, bank first, then pitch, then heading.
class HostItem {
public:
    HostItem(HostItemType type, uint32_t id, std::string name, std::string baseName, ObjectSource source,
             std::string sourceText);

    HostItemType Type() const { return type_; }
    // Non-zero and stable for the life of the scene.
    uint32_t Id() const { return id_; }
    // The name as Layout shows it: clones of a name carry " (2)", " (3)" and so on.
    const std::string& Name() const { return name_; }
    bool IsNull() const { return source_ == ObjectSource::Null; }
    // Loaded objects: the file path as the scene gives it; null objects: their name as
    // given; other items: empty.
    const std::string& SourceText() const { return sourceText_; }
    const HostItem* Parent() const { return parent_; }
    // Bones: the object the bone belongs to; other items: null.
    const HostItem* Owner() const { return owner_; }

    HostEnvelope& Channel(MotionChannel channel) { return channels_[static_cast<size_t>(channel)]; }
    const HostEnvelope& Channel(MotionChannel channel) const { return channels_[static_cast<size_t>(channel)]; }
    std::vector<HostPluginBlock>& PluginBlocks() { return pluginBlocks_; }
    const std::vector<HostPluginBlock>& PluginBlocks() const { return pluginBlocks_; }

    // Keys on three channels at once, for building scenes in code.
    void SetPositionKey(double time, const Vec3& position, SpanShape shape = SpanShape::Tcb);
    void SetRotationKey(double time, const Vec3& headingPitchBank, SpanShape shape = SpanShape::Tcb);
    void SetScaleKey(double time, const Vec3& scale, SpanShape shape = SpanShape::Tcb);
    void SetPivot(const Vec3& pivot);

    // Local motion at time t.
    Vec3 Position(double t) const;
    Vec3 Rotation(double t) const;  // heading, pitch, bank
    Vec3 Scale(double t) const;
    Vec3 Pivot(double t) const;

    // Item space to the parent's space.
    Matrix4 LocalMatrix(double t) const;
    // Item space to the world, through every parent.
    Matrix4 WorldMatrix(double t) const;
    // Where the item's pivot is in the world.
    Vec3 WorldPosition(double t) const;
    HostAxes WorldAxes(double t) const;

private:
    friend class HostScene;

    Vec3 Sample(MotionChannel first, double t) const;
    void SetKeys(MotionChannel first, double time, const Vec3& values, SpanShape shape);

    HostItemType type_;
    uint32_t id_;
    std::string name_;
    std::string baseName_;  // the name before any clone suffix
    ObjectSource source_;
    std::string sourceText_;
    const HostItem* parent_ = nullptr;
    const HostItem* owner_ = nullptr;
    size_t sceneIndex_ = 0;  // in the scene's items
    size_t listIndex_ = 0;   // among the items of its type, or a bone among its object's bones
    std::array<HostEnvelope, kMotionChannelCount> channels_;
    std::vector<HostPluginBlock> pluginBlocks_;
};
