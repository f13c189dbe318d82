#pragma once

#include "platform/CompanionRecords.h"
#include "scene/pages/PlaybackOptionSheet.h"

// The options of the companion's displacement instances on the selected objects.
class DisplacementOptionsSheet : public PlaybackOptionSheet<DisplacementRecord> {
public:
    DisplacementOptionsSheet(Control* parent, const PropertySheet& model);
};
