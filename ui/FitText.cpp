/*
 * Measures the text in the control's font and drops trailing characters one by one until it fits;
 * null counts as empty.
 */
#include "ui/FitText.h"

#include "ui/Control.h"

std::string FitTextWithEllipsis(const Control& control, const char* text, int32_t left, int32_t right) {
    const int32_t room = right - left;
    std::string fitted = text ? text : "";
    if (control.TextWidth(fitted.c_str()) <= room) return fitted;
    while (!fitted.empty() && control.TextWidth((fitted + "...").c_str()) > room) fitted.pop_back();
    return fitted + "...";
}
