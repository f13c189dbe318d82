#include "engine/ParticleAction.h"

#include <algorithm>
#include <cmath>

#include "engine/ParticleBuffer.h"

ParticleAction::ParticleAction(const ParticleAction& other)
    : BaseObject(other), order(other.order), time(other.time), dt(other.dt) {
    links.reserve(other.links.size());
    for (const auto& link : other.links) links.push_back(std::make_unique<GroupLink>(*link));
}

void ParticleAction::SetTime(double t) {
    // The Simulation snaps its time to the frame grid after each frame while the actions keep
    // the time of their last sub-step, so a sub-step can begin a hair before that time; and
    // an emitter's birth count or an integration over a negative or non-finite length would
    // be nonsense. Such a step has length 0.
    const double step = t - time;
    dt = (step >= 0.0 && std::isfinite(step)) ? step : 0.0;
    time = t;
    for (const auto& link : links) link->Evaluate(t);
}

void ParticleAction::Reset(double t) {
    time = t;
    SetTime(t);
}

void ParticleAction::ApplyToLinkedGroups() {
    if (!enabled) return;
    for (const auto& link : links)
        if (Reaches(*link)) ApplyToGroup(*link->group);
}

void ParticleAction::PrepareLinkedGroups() {
    if (!enabled) return;
    for (const auto& link : links)
        if (Reaches(*link)) PrepareGroup(*link->group);
}

void ParticleAction::LinkGroup(ParticleBuffer& buffer) {
    if (FindLink(buffer) != nullptr) return;
    links.push_back(std::make_unique<GroupLink>(buffer));
}

void ParticleAction::UnlinkGroup(ParticleBuffer& buffer) {
    const auto found =
        std::find_if(links.begin(), links.end(), [&](const auto& link) { return link->group == &buffer; });
    if (found != links.end()) links.erase(found);
}

void ParticleAction::ApplyToGroup(ParticleBuffer&) {}

void ParticleAction::PrepareGroup(ParticleBuffer&) {}

void ParticleAction::ApplyToRecords(ParticleBuffer&, uint32_t, uint32_t) {}

void ParticleAction::ApplyToClearedRecords(ParticleBuffer&, uint32_t, uint32_t) {}

void ParticleAction::FinishGroup(ParticleBuffer&) {}

GroupLink* ParticleAction::FindLink(const ParticleBuffer& buffer) const {
    for (const auto& link : links)
        if (link->group == &buffer) return link.get();
    return nullptr;
}

bool ParticleAction::Reaches(const GroupLink& link) const {
    return enabled && link.group->simulate > 0 && link.value > kLinkWeightTolerance;
}
