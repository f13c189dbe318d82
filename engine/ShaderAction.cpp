/*
 * Colours particles by evaluating two envelopes at one variable and packing the results into each
 * record's base colour. ApplyToGroup chooses the variable, and ColorAt turns it into a colour.
 * Records that do not qualify keep the colour they had.
 */
#include "engine/ShaderAction.h"

#include "engine/ParticleBuffer.h"
#include "engine/ParticleRecord.h"

namespace {

constexpr double kMinimumByte = 0.0;
constexpr double kMaximumByte = 255.0;

}  // namespace

ShaderAction::ShaderAction()
    : ColorPath(3, kMinimumByte, kMaximumByte, 1.0), AlphaPath(1, kMinimumByte, kMaximumByte, 1.0) {
    order = ActionOrder::kShader;
}

uint32_t ShaderAction::ColorAt(double x) {
    ColorPath.Evaluate(x);
    // The three channels are read from Current, so the Evaluate call has to come first.
    const std::vector<double>& rgb = ColorPath.Current().values;
    const auto r = static_cast<uint32_t>(rgb[0]);
    const auto g = static_cast<uint32_t>(rgb[1]);
    const auto b = static_cast<uint32_t>(rgb[2]);
    const auto a = static_cast<uint32_t>(AlphaPath.Evaluate(x));
    // Each channel must stay within 0 to 255, or it would spill into the next byte. Channels 1, 2,
    // 3 and alpha 4 give 1 + 512 + 196608 + 67108864 = 67305985, which is 0x04030201.
    return r + g * 256u + b * 65536u + a * 16777216u;
}

void ShaderAction::ApplyToGroup(ParticleBuffer& buffer) {
    const std::span<ParticleRecord> records = buffer.Records();
    switch (Independent) {
        case ShaderVariable::Age:
            for (ParticleRecord& record : records)
                if (IsLive(record)) record.baseColor = ColorAt(time - record.birthTime);
            return;
        case ShaderVariable::Speed:
            for (ParticleRecord& record : records)
                if (IsLive(record)) record.baseColor = ColorAt(record.velocity.Length());
            return;
        case ShaderVariable::Acceleration:
            for (ParticleRecord& record : records)
                if (IsLive(record)) record.baseColor = ColorAt(record.acceleration.Length());
            return;
        case ShaderVariable::SimulationTime: {
            // One evaluation serves the whole group, since the time is the same for each record.
            const uint32_t color = ColorAt(time);
            for (ParticleRecord& record : records)
                if (IsLive(record)) record.baseColor = color;
            return;
        }
        case ShaderVariable::CollisionAge: {
            const std::span<const ParticleCollision> collisions = buffer.Collisions();
            for (size_t i = 0; i < records.size(); ++i) {
                const float collided = collisions[i].collisionTime;
                // Collisions are matched to records by index, and a record without a collision
                // time is skipped because it has no age to evaluate.
                if (!IsNoTime(collided)) records[i].baseColor = ColorAt(time - collided);
            }
            return;
        }
    }
}
