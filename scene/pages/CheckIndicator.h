#pragma once

#include <cstdint>

#include "ui/Field.h"

// A cell of the scene pages that shows a yes-or-no fact about a row's entries: a check in
// a box, an empty box, or nothing when its mark is hidden (for rows that stand for no
// entry). It is neither selectable nor focusable.
class CheckIndicator : public Field {
public:
    explicit CheckIndicator(Control* parent);

    void Draw() override;

    bool IsChecked() const { return checked_; }
    // Each repaints when the state changes.
    void SetChecked(bool checked);
    bool IsMarkHidden() const { return markHidden_; }
    void SetMarkHidden(bool hidden);

private:
    void DrawCheck(int32_t left, int32_t top);

    bool checked_ = false;
    bool markHidden_ = false;
};
