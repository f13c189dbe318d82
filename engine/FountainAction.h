#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "engine/ParticleAction.h"
#include "engine/ParticleSource.h"
#include "engine/StrandChains.h"
#include "engine/VectorParameter.h"
#include "foundation/Quaternion.h"
#include "foundation/Vec3.h"

struct RandomStream;

// The ends of the range of a value without limits.
inline constexpr double kUnlimitedLow = std::numeric_limits<double>::lowest();
inline constexpr double kUnlimitedHigh = std::numeric_limits<double>::max();
// The largest spread angle: a full turn, radians.
inline constexpr double kFullTurn = 6.28318530718;

// The Fountain controller's physics and the base of the Hair and Spawner emitters. At every
// sub-step it works out from BirthRate how many particles are born, takes that many free
// records of every linked group and starts each one on a point drawn from Source, moving
// inside a cone around the basis direction, with a share of the source's own motion.
// With UseStrands on, the particles of each group are chained into NumRoots strands in turn.
//
// A project simulates the same from the same random seed: every particle draws, in order,
// the source sample, the size (only when the size factors differ), then the speed, the
// spread angle and the azimuth.
//
// In a Simulation the births of a source that draws its samples alone (see
// ParticleSource::IndependentSampleDraws), without strands, run in two parts: PrepareGroup
// picks the records and moves the shared random sequence past every draw of the births, then
// each record starts on any thread from a stream set where its draws begin. Each birth takes
// the numbers it would take in Emit, so the records come out the same.
class FountainAction : public ParticleAction {
public:
    // The defaults below, no strands, the source reset and everything evaluated at time 0.
    FountainAction();
    // Every value, the source and the birth carry; NumRoots empty strands (what grew on the
    // strands is not copied).
    FountainAction(const FountainAction& other);

    // The base's dt and link weights; the source placed at t; every value evaluated at t;
    // the basis rotation; then the births of this step (see birthCount).
    void SetTime(double t) override;
    // No carry, no births; the source restarts at t; MakeChains; then the base Reset, so dt
    // is 0 and the reset gives birth to nothing.
    void Reset(double t) override;
    // Emit.
    void ApplyToGroup(ParticleBuffer& buffer) override;
    // GroupThenEachRecord for the births in two parts (see above), else WholeGroup. A
    // subclass that starts its particles in another way answers WholeGroup.
    RecordAccess Access() const override;
    // The first part of the births: takes the records Emit would take, and moves the shared
    // random sequence past all of their draws.
    void PrepareGroup(ParticleBuffer& buffer) override;
    // The second part: starts the records of [begin, end) that PrepareGroup took.
    void ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) override;
    // Forgets the records PrepareGroup took.
    void FinishGroup(ParticleBuffer& buffer) override;
    // True: a new particle's acceleration is neither read nor set.
    bool LeavesAccelerationAlone() const override { return true; }
    // The base's, and the group's strands are dropped.
    void UnlinkGroup(ParticleBuffer& buffer) override;

    // Gives birth to up to birthCount particles in the buffer's lowest free records (killed
    // records waiting for the release step are not taken); a full buffer takes fewer and the
    // rest are lost. With UseStrands on, each new particle links to the previous newest one
    // of the next strand of this buffer.
    void Emit(ParticleBuffer& buffer);
    // NumRoots empty strands in every group; the next particles start new chains.
    virtual void MakeChains();

    // The strands every group is chained into since the last MakeChains.
    uint32_t StrandCount() const { return strands_.StrandCount(); }
    // The group's strands, or null when none has been chained in it.
    const GroupStrands* StrandsIn(const ParticleBuffer& buffer) const { return strands_.Find(buffer); }
    // The rotation that takes the emitter's own frame (emission along +z) into the world for a
    // sample of the given orientation: the source's world rotation x sample x basis.
    Quaternion EmissionRotation(const Quaternion& sampleOrientation) const;

    ParticleSource Source;                                          // owned
    Parameter InheritVelocity{1.0, kUnlimitedLow, kUnlimitedHigh};  // share of the source's motion
    Parameter BirthRate{100.0, 0.0, kUnlimitedHigh};              // particles per second
    uint32_t BirthColor = 0x00ffffffu;                              // opaque white
    Parameter UseSourceColor{0.0, 0.0, 1.0};                        // above 0: the sample's colour
    VectorParameter BasisDirection;                                 // heading, pitch, bank of the emission axis
    Parameter MinBirthSpeed{1.0, kUnlimitedLow, kUnlimitedHigh};  // units per second
    Parameter MaxBirthSpeed{2.0, kUnlimitedLow, kUnlimitedHigh};
    Parameter MinSpreadAngle{0.0, 0.0, kFullTurn};                  // full opening angle of the cone, radians
    Parameter MaxSpreadAngle{0.7853981633975, 0.0, kFullTurn};
    Parameter UseStrands{0.0, 0.0, 1.0};                            // not 0: particles are chained
    uint32_t NumRoots = 0;                                          // strands; takes effect at MakeChains
    Quaternion basisOrientation;                                    // from BasisDirection at SetTime
    Parameter MinSizeFactor{1.0, 0.0, kUnlimitedHigh};
    Parameter MaxSizeFactor{1.0, 0.0, kUnlimitedHigh};
    // Particles each linked group receives in this sub-step: BirthRate x dt plus the carry,
    // truncated after adding 1e-10 (which the carry does not keep), and kept to what 32 bits
    // hold; Emit gives a buffer no more than its records.
    uint32_t birthCount = 0;
    double birthCarry = 0.0;  // fractional births carried to the next sub-step

protected:
    // Starts the free record at index: draws the source's sample and gives StartParticle,
    // then InheritMotion.
    virtual void InitParticle(ParticleBuffer& buffer, uint32_t index);
    // The emission rotation last made for a sample orientation, with its inverse: births
    // whose samples share one orientation (every sample of a volume) turn their velocities by
    // one rotation, made once for a run of births instead of for each.
    struct EmissionTurn {
        Quaternion orientation;  // the sample's
        Quaternion rotation;     // EmissionRotation(orientation)
        Quaternion inverse;      // rotation.Inverse()
        bool made = false;
    };
    // Birth time, the sample's world point and orientation, colour, size and the emission
    // velocity, drawing the size (unless the factors are equal) and then the velocity; `turn`
    // is made again unless it was made for the sample's very orientation (bit for bit).
    void StartParticle(ParticleRecord& record, ParticleDetails& details, const SourceSample& sample,
                       RandomStream& random, EmissionTurn& turn) const;
    // Adds InheritVelocity x the source's motion at the record's position.
    virtual void InheritMotion(ParticleRecord& record, ParticleDetails& details);
    // Draws the source's next sample and answers its point, in the source's own space.
    Vec3 RandomPosition();
    // Speed, spread angle and azimuth, drawn in that order: a velocity in the emitter's own
    // frame, inside the cone around +z.
    Vec3 RandomVelocity(RandomStream& random) const;
    // A uniform value between a and b: one draw.
    static double Uniform(double a, double b, RandomStream& random);

    StrandChains strands_;
    // The strand of the particle being started, and its newest particle in this group, while
    // Emit calls InitParticle; kNoStrand and null when the particle is not chained.
    uint32_t currentStrand_ = GroupStrands::kNoStrand;
    const ChainLink* currentLink_ = nullptr;

private:
    // The records PrepareGroup took in one group, in index order, and where the shared
    // sequence stood before their draws.
    struct PreparedBirths {
        const ParticleBuffer* group = nullptr;
        std::vector<uint32_t> indices;
        int32_t seed = 0;
        uint32_t draws = 0;  // of each birth
    };

    void CountBirths();
    // birthCount, no more than the buffer's records.
    uint32_t BirthsInto(const ParticleBuffer& buffer) const;
    // The draws of one birth when births may run in two parts; none otherwise.
    std::optional<uint32_t> DrawsPerBirth() const;
    // The buffer's entry, or null when it was never prepared.
    PreparedBirths* FindPrepared(const ParticleBuffer& buffer);

    std::vector<PreparedBirths> prepared_;  // one per group ever prepared, kept for reuse
};
