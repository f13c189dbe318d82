/*
 * Builds a fixed-size panel with two lines of text and turns the result of its modal run into yes
 * or no.
 */
#include "document/ReplaceFileRequester.h"

#include "ui/HostControl.h"

namespace {

constexpr int32_t kWidth = 300;
constexpr int32_t kHeight = 70;
constexpr int32_t kLineLeft = 10;
constexpr int32_t kFirstLineTop = 10;
constexpr int32_t kSecondLineTop = 30;

}  // namespace

ReplaceFileRequester::ReplaceFileRequester(const char* title, const char* line1, const char* line2) {
    // Edges are inclusive: 0 to 299 is 300 pixels wide.
    SetRect({0, kWidth - 1, 0, kHeight - 1});
    SetTitle(title);
    (new HostTextControl(this, line1))->MoveTo(kLineLeft, kFirstLineTop);
    (new HostTextControl(this, line2))->MoveTo(kLineLeft, kSecondLineTop);
}

bool ReplaceFileRequester::Ask() { return RunModal() > 0; }
