/*
 * Builds the about window from a picture, a fixed text and the host's OK button, fitting the
 * window around them in the constructor; ShowAbout keeps it as a local object, so it is destroyed
 * once the modal run returns.
 */
#include "shell/AboutBox.h"

#include "shell/AboutPicture.h"
#include "shell/ModuleVersion.h"

namespace {

constexpr const char* kAboutText =
    "A particle-animation plug-in: particle groups filled by emitters and moved by forces, "
    "collision, death and shading, simulated in its own 3D view, recorded into effect files "
    "and replayed at render time.\n"
    "\n"
    "Built " __DATE__ ".\n"
    "\n"
    "This plug-in is provided as it is, without warranty of any kind; its use is subject to the "
    "licence it was distributed with.\n"
    "\n"
    "Questions and reports of problems: through the help pages (the main window's \"Help\" "
    "button) and the contact given with this copy.\n"
    "\n"
    "Credits: thanks to everyone who tested it and told us what they found.";

}  // namespace

// The picture's width plus 10 across; its height, the text and the host's button strip
// down.
AboutBox::AboutBox()
    : picture_(new ImageView(this, kAboutPictureWidth, kAboutPictureHeight, AboutPicture())),
      text_(new TextView(this)) {
    SetTitle(WindowTitle());
    SetButtons(PanelButtons::OkOnly);
    Rect box = GetRect();
    picture_->SetFocusable(false);
    picture_->SetRect({5, 5 + kAboutPictureWidth - 1, 5, 5 + kAboutPictureHeight - 1});
    box.right = box.left + kAboutPictureWidth + 9;
    // A provisional bottom that serves to place the text: with a picture 200 high it lies 399
    // below the top, so the text runs from 210 to 393.
    box.bottom = box.top + kAboutPictureHeight + 199;
    text_->SetFocusable(true);
    text_->SetRect({5, box.right - box.left - 5, kAboutPictureHeight + 10, box.bottom - box.top - 6});
    text_->AppendText(kAboutText);
    // The final bottom follows from the text's lower edge: 393 + 34 = 427, an inclusive edge,
    // hence a height of 428.
    box.bottom = box.top + text_->GetRect().bottom + 34;
    SetRect(box);
}

void ShowAbout() {
    AboutBox box;
    box.RunModal();
}
