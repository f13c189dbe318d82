#include "engine/BlockRunner.h"

#include <algorithm>

#include "engine/ParticleBuffer.h"

bool BlockRunner::Admits(const ParticleAction& action) {
    const RecordAccess access = action.Access();
    if (access == RecordAccess::WholeGroup) return false;
    if (access == RecordAccess::EachRecord || access == RecordAccess::GroupThenEachRecord) return true;
    const auto reached =
        std::count_if(action.links.begin(), action.links.end(), [&](const auto& link) { return action.Reaches(*link); });
    return reached <= 1;
}

void BlockRunner::Fuse(const ParticleAction& first, const ParticleAction& second, ParticleAction& both) {
    fusions_.push_back({&first, &second, &both});
}

void BlockRunner::Begin() {
    run_.clear();
    drawing_ = false;
}

bool BlockRunner::Add(ParticleAction& action) {
    if (!Admits(action)) return false;
    const bool draws = action.Access() == RecordAccess::EachRecordDrawing;
    if (draws && drawing_) return false;
    drawing_ = drawing_ || draws;
    run_.push_back(&action);
    return true;
}

void BlockRunner::Run() {
    groups_.clear();
    for (const ParticleAction* action : run_) {
        for (const auto& link : action->links) {
            if (action->Reaches(*link) && std::find(groups_.begin(), groups_.end(), link->group) == groups_.end())
                groups_.push_back(link->group);
        }
    }
    for (ParticleBuffer* group : groups_) RunGroup(*group);
}

void BlockRunner::RunGroup(ParticleBuffer& buffer) {
    // An action reaches a group once per link to it, as ApplyToLinkedGroups does.
    applying_.clear();
    for (ParticleAction* action : run_) {
        for (const auto& link : action->links)
            if (link->group == &buffer && action->Reaches(*link)) applying_.push_back(action);
    }
    FuseStages();

    // Blocks: in index order on this thread when an action draws, else on every worker.
    const uint32_t count = buffer.Count();
    const uint32_t items = (count + kItemRecords - 1) / kItemRecords;
    auto runItem = [&](uint32_t item) {
        const uint32_t end = std::min(count, (item + 1) * kItemRecords);
        for (uint32_t begin = item * kItemRecords; begin < end; begin += kBlockRecords)
            RunBlock(buffer, begin, std::min(end, begin + kBlockRecords));
    };
    if (drawing_) {
        for (uint32_t item = 0; item < items; ++item) runItem(item);
    } else {
        pool_.ForEach(items, runItem, std::max(1u, count / kLeastThreadRecords));
    }

    // Finishing: after every block, since it may read any record of the buffer.
    for (ParticleAction* action : applying_) action->FinishGroup(buffer);
}

// The clearing waits past the actions that leave the accelerations alone (clearing after them
// gives what clearing before them gives) for the first one that does not, and that one takes
// it over when it can.
size_t BlockRunner::ClearingTaker(size_t clearingAt) const {
    size_t at = clearingAt + 1;
    while (at < applying_.size() && applying_[at]->LeavesAccelerationAlone()) ++at;
    return at < applying_.size() && applying_[at]->TakesOverClearing() ? at : kNoTaker;
}

void BlockRunner::FuseStages() {
    stages_.clear();
    size_t taker = kNoTaker;
    for (size_t i = 0; i < applying_.size(); ++i) {
        ParticleAction* action = applying_[i];
        if (action == clearing_ && (taker = ClearingTaker(i)) != kNoTaker) continue;
        if (i == taker) {
            stages_.push_back({action, &ParticleAction::ApplyToClearedRecords});
            continue;
        }
        ParticleAction* next = i + 1 < applying_.size() && i + 1 != taker ? applying_[i + 1] : nullptr;
        const auto fusion = std::find_if(fusions_.begin(), fusions_.end(),
                                         [&](const Fusion& f) { return f.first == action && f.second == next; });
        if (fusion != fusions_.end()) {
            stages_.push_back({fusion->both, &ParticleAction::ApplyToRecords});
            ++i;
        } else {
            stages_.push_back({action, &ParticleAction::ApplyToRecords});
        }
    }
}

void BlockRunner::RunBlock(ParticleBuffer& buffer, uint32_t begin, uint32_t end) const {
    for (const Stage& stage : stages_) (stage.action->*stage.work)(buffer, begin, end);
}
