#pragma once

#include <algorithm>
#include <cstdint>

#include "document/ViewContext.h"
#include "engine/Simulation.h"
#include "formats/ProjectFileStream.h"
#include "foundation/String.h"
#include "project/ControllerItem.h"
#include "project/EmitterBinders.h"
#include "project/EmitterValues.h"
#include "project/ItemColors.h"
#include "project/SharedItemBlocks.h"
#include "project/SourceDrawables.h"

// What the Hair and the Spawner items share: an emitter over its action, with the action's
// second part (Second, a member of the action: the hair's dynamics, the spawner's sampler)
// registered, switched and removed beside it; a strand count that NumRoots takes; and the
// Fountain's drawing, with both spread cones in the one colour, and drags.
template <class Action, auto Second>
class StrandEmitterItem : public ControllerItem<Action> {
public:
    // The action, then its second part.
    void Activate(Simulation& simulation) override {
        ControllerItem<Action>::Activate(simulation);
        this->Register(simulation, this->*Second);
    }
    void Deactivate(Simulation& simulation) override {
        ControllerItem<Action>::Deactivate(simulation);
        this->Withdraw(simulation, this->*Second);
    }
    // The cross, the emitter icon and the source's shape.
    int32_t Draw(ViewContext& context) override {
        if (!this->enabled) return 0;
        return drawables_.Draw(context, ItemColorsOf(context), this->IsSelected());
    }
    void ReleaseDrawResources() override { drawables_.ReleaseTexture(); }
    // The source's centre, active or not.
    bool HitTest(const Vec3& start, const Vec3& end, double& distance) override {
        return SourceHitTest(this->Source, start, end, distance);
    }

    // The value the sheet's strand row edits; NumRoots takes it when that row changes.
    uint32_t strandCount;

protected:
    // The base registered the action alone while it was being made.
    explicit StrandEmitterItem(uint32_t strands) : strandCount(strands) { SetUp(); }
    StrandEmitterItem(const StrandEmitterItem& other) : ControllerItem<Action>(other), strandCount(other.strandCount) {
        SetUp();
    }
    ~StrandEmitterItem() override {
        if (Simulation* simulation = this->RegisteredWith()) this->Withdraw(*simulation, this->*Second);
    }

    // NumRoots := the strand count, kept to kMaxEmitterStrands; the strands follow at the
    // next MakeChains.
    void TakeStrandCount() {
        strandCount = std::min(strandCount, kMaxEmitterStrands);
        this->NumRoots = strandCount;
    }
    // A new source type, or a new parent, which its choice reports as the type: the
    // drawables and the strands follow.
    void TakeSource(double time) {
        this->SampleLayoutItems(time);
        drawables_.Refresh();
        this->MakeChains();
    }
    DragBinder* DragFor(const EmitterDragRows& rows, int32_t rowId) { return binders_.ForRow(rows, rowId); }
    // The Fountain part's keywords with "NumRoots" (taken at the next Reset) and "Source"
    // (shown at once); false for any other.
    bool ReadEmitter(ProjectFileStream& stream, const String& keyword) {
        if (ReadEmitterValue(stream, *this, keyword)) return true;
        if (keyword == "NumRoots") {
            strandCount = ReadStrandCount(stream, strandCount);
            TakeStrandCount();
            return true;
        }
        if (!(keyword == "Source")) return false;
        ReadParticleSource(stream, this->Source);
        drawables_.Refresh();
        return true;
    }

private:
    void SetUp() {
        if (Simulation* simulation = this->RegisteredWith()) this->Register(*simulation, this->*Second);
        TakeStrandCount();
        this->MakeChains();
    }

    SourceDrawables drawables_{*this, ConeColours::Even};
    EmitterBinders binders_{*this};
};
