/*
 * Fourteen action Parameters are tied to their project-file keywords by one table, which the
 * writer and the reader both walk, so the two agree on spelling. Edits are passed on with an empty
 * change mask.
 */
#include "project/Mimic.h"

#include "engine/Parameter.h"
#include "formats/ProjectFileStream.h"
#include "foundation/String.h"

// The order matters to MimicSheet too: it binds channels[i] to entry i and treats odd entries as
// values, so entry 5, Z, goes with the third label.
const Mimic::Channel Mimic::kChannels[14] = {
    {"MimicX", &MimicAction::MimicX},       {"X", &MimicAction::X},       {"MimicY", &MimicAction::MimicY},
    {"Y", &MimicAction::Y},                 {"MimicZ", &MimicAction::MimicZ}, {"Z", &MimicAction::Z},
    {"MimicH", &MimicAction::MimicH},       {"H", &MimicAction::H},       {"MimicP", &MimicAction::MimicP},
    {"P", &MimicAction::P},                 {"MimicB", &MimicAction::MimicB}, {"B", &MimicAction::B},
    {"MimicSize", &MimicAction::MimicSize}, {"Size", &MimicAction::Size},
};

Mimic::Mimic() { SetName("Mimic"); }

uint32_t Mimic::Update(double time, int32_t /*rowId*/) { return FollowEdit(time, 0); }

int Mimic::WriteProject(ProjectFileStream& stream) {
    int code = WriteHead(stream);
    for (const Channel& channel : kChannels) {
        // After a failure the remaining steps are skipped, and the first failing code is returned.
        if (code == kStreamOk) code = stream.WriteKey(channel.keyword);
        if (code == kStreamOk) code = WriteParameter(stream, this->*channel.parameter);
    }
    return code;
}

bool Mimic::ReadProject(ProjectFileStream& stream, const String& keyword) {
    if (ControllerItem::ReadProject(stream, keyword) || ReadHead(stream, keyword)) return true;
    for (const Channel& channel : kChannels)
        if (keyword == channel.keyword) return Consumed(ReadParameter(stream, this->*channel.parameter));
    return false;
}
