#pragma once

#include "ui/HostControl.h"
#include "ui/Panel.h"
#include "ui/TextView.h"

// The small window that the main window's "About" button shows: the picture above a
// scrolling text about the module, 460 x 428 pixels, with only the host's confirming button.
class AboutBox : public Panel {
public:
    // Titled "Zandrel" and the version; the picture at {5, 454, 5, 204}, the text below it
    // at {5, 454, 210, 393}.
    AboutBox();

    ImageView* Picture() const { return picture_; }
    TextView* Text() const { return text_; }

private:
    ImageView* picture_;  // children: the control tree owns them
    TextView* text_;
};

// Runs an about box modally and destroys it.
void ShowAbout();
