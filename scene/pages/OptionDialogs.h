#pragma once

#include <cstdint>

#include "ui/Panel.h"

class UnitDragField;

// The small modal panels of the motion options: each holds labelled number fields, and Enter
// in a field closes it as OK does. The caller runs it with RunModal and reads the fields when
// the result is not 0.

// "Set Starting Particle Index": one whole number from 0 to 4294967295.
class StartIndexDialog : public Panel {
public:
    StartIndexDialog();
    int32_t Handle(const Message& message) override;
    uint32_t StartingIndex() const;
    UnitDragField& Field() const { return *start_; }

private:
    UnitDragField* start_;  // children: the control tree owns them
};

// "Set Random Value Limits": a lower and an upper limit in the units of the row they serve.
class RandomLimitsDialog : public Panel {
public:
    // units: the values' unit and the one shown; minimum: the lowest limit allowed (-infinity:
    // none); the limits start at lower and upper; drag steps per pixel.
    RandomLimitsDialog(const char* units, const char* shown, double minimum, double lower, double upper,
                       double dragStep);
    int32_t Handle(const Message& message) override;
    double Lower() const;
    double Upper() const;
    UnitDragField& LowerField() const { return *lower_; }
    UnitDragField& UpperField() const { return *upper_; }

private:
    UnitDragField* lower_;
    UnitDragField* upper_;
};
