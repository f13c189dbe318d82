/*
 * Turns messages into calls on the virtual editor methods: a dragged handle becomes Pan or Zoom, a
 * clicked button Fit, Load, Save or Clear, and a picked end entry OnEndChoice. Key messages also
 * set or reset the two held-modifier flags that derived editors read while selecting. One table
 * ties the end choice's entries to behaviours in both directions. The file helpers run in the
 * order ask, open, write and close, and a failed open or close is reported to the user before the
 * caller sees the result.
 */
#include "document/EnvelopeEditorBase.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "document/EditorImages.h"
#include "document/ReplaceFileRequester.h"
#include "formats/CLocaleText.h"
#include "formats/FileOperations.h"
#include "platform/FileRequest.h"
#include "platform/PanelInput.h"
#include "ui/MessageBoxPanel.h"
#include "ui/Palette.h"
#include "ui/ToolkitServices.h"

namespace {

constexpr int16_t kFileButtonStyle = 2;
constexpr int16_t kChoiceStyle = 1;
constexpr int16_t kKeyButtonStyle = 3;
constexpr int16_t kFitHandleStyle = 4;  // as the dragged handles beside it
constexpr int16_t kLinearStyle = 1;
constexpr const char* kPattern = "*.env";
// Room for a path of this system; the requester cuts longer ones.
constexpr int32_t kPathLength = 4096;

// The end choice's entries in their order, and the behaviour of each.
struct EndEntry {
    const char* text;
    EnvelopeEndBehavior behavior;
};
// A row's position here is also its index in the end choice, because the constructor adds the
// entries in this order. ShowEndBehavior and ChosenEndBehavior both rely on that.
constexpr EndEntry kEndEntries[] = {
    {"Reset", EnvelopeEndBehavior::Reset},
    {"Stop", EnvelopeEndBehavior::Stop},
    {"Repeat", EnvelopeEndBehavior::Repeat},
    {"PingPong", EnvelopeEndBehavior::PingPong},
};
// Index into kEndEntries; it has to follow if the rows are reordered.
constexpr int32_t kStopEntry = 1;

LabelButton* MakeFileButton(Control* parent, const char* label) {
    auto* button = new LabelButton(parent);
    button->SetLabel(label);
    button->SetStyle(kFileButtonStyle);
    button->SetFocusable(true);
    return button;
}

bool IsModifierKey(int32_t key) { return key == kKeyShift || key == kKeyControl; }

}  // namespace

EnvelopeEditorBase::EnvelopeEditorBase(Control* parent)
    : Control(parent),
      files_(&FileOperations::System()),
      clear_(MakeFileButton(this, "Clear")),
      load_(MakeFileButton(this, "Load")),
      save_(MakeFileButton(this, "Save")),
      endChoice_(new ChoiceButton(this)),
      endLabel_(new TextLabel(this, "End", Palette::Text)),
      fit_(new IconButton(this)),
      pan_(new EnvelopeHandle(this)),
      zoom_(new EnvelopeHandle(this)) {
    SetFocusable(true);
    endChoice_->SetStyle(kChoiceStyle);
    // The entries must be in the list before one of them can be selected by index.
    for (const EndEntry& entry : kEndEntries) endChoice_->AddItem(entry.text);
    endChoice_->Select(kStopEntry);
    fit_->SetStyle(kFitHandleStyle);
    fit_->SetImageAlign(ImageAlign::Centre, ImageAlign::Centre);
    fit_->SetImages(&FitImage(), nullptr, nullptr, nullptr);
    fit_->SetFocusable(true);
    pan_->SetImages(&PanImage(), nullptr, nullptr, nullptr);
    zoom_->SetImages(&ZoomImage(), nullptr, nullptr, nullptr);
}

// Messages -------------------------------------------------------------------------------

int32_t EnvelopeEditorBase::Handle(const Message& message) {
    // Read for every message but used only for the key messages, where param holds the key code.
    const auto key = static_cast<int32_t>(message.param);
    // A modifier's key-down must not run OnKeyUp as other keys' do: its own key-up ends it.
    if (message.id == MsgKeyDown && IsModifierKey(key)) return OnKeyDown(key) ? 1 : 0;
    // The base control goes first, and a nonzero result ends the handling, so the cases below see
    // only what it left unhandled.
    if (const int32_t count = Control::Handle(message)) return count;
    switch (message.id) {
    case MsgEnvelopeHandleDrag: return HandleHandleDrag(message);
    // This function is not virtual: the call runs this class's version even when a derived editor
    // declares one of the same name.
    case MsgNotify: return HandleNotification(message);
    case MsgKeyUp: return OnKeyUp(key) ? 1 : 0;
    default: return 0;
    }
}

// The param identifies the handle and the data points to the motion. The motion is read before the
// handle is checked, so every message of this kind must carry a Point.
int32_t EnvelopeEditorBase::HandleHandleDrag(const Message& message) {
    const Point delta = *message.DataAs<const Point>();
    if (message.ParamAs<EnvelopeHandle>() == pan_) Pan(delta.x, delta.y);
    else if (message.ParamAs<EnvelopeHandle>() == zoom_) Zoom(delta.x, delta.y);
    else return 0;
    return 1;
}

int32_t EnvelopeEditorBase::HandleNotification(const Message& message) {
    // In a notification the data is the code of what happened, not a pointer as in a handle drag;
    // the sender is looked up separately.
    const MessageNode* sender = NotificationSender(message);
    if (message.data == MsgPopupChosen && sender == endChoice_) {
        OnEndChoice();
        return 1;
    }
    if (message.data != MsgButtonClicked) return 0;
    if (sender == fit_) Fit();
    else if (sender == load_) Load();
    else if (sender == save_) Save();
    else if (sender == clear_) Clear();
    else return 0;
    return 1;
}

// Derived editors that override this must pass on the keys they do not use, or the held flags stop
// following the modifiers. Repeated key-downs only set the same flag again.
bool EnvelopeEditorBase::OnKeyDown(int32_t key) {
    if (key == kKeyShift) rangeKeyHeld_ = true;
    else if (key == kKeyControl) toggleKeyHeld_ = true;
    else return Control::OnKeyDown(key);
    return true;
}

bool EnvelopeEditorBase::OnKeyUp(int32_t key) {
    if (key == kKeyShift) rangeKeyHeld_ = false;
    else if (key == kKeyControl) toggleKeyHeld_ = false;
    else return Control::OnKeyUp(key);
    return true;
}

// Layout ---------------------------------------------------------------------------------

void EnvelopeEditorBase::Layout(Size size) {
    const int32_t w = size.width;
    const int32_t c = w - 1;
    const int32_t d = c / 5;
    // Splits the space left by three buttons of width d into two equal gaps. With w = 301, c is
    // 300 and d is 60, so Clear spans 0 to 60, Load 120 to 180 and Save 240 to 300.
    const int32_t loadLeft = d + (c - 3 * d) / 2;
    clear_->SetRect({0, d, 0, 17});
    load_->SetRect({loadLeft, loadLeft + d, 0, 17});
    save_->SetRect({c - d, c, 0, 17});
    const int32_t labelRight = TextWidth("End") + 4;
    endLabel_->SetRect({0, labelRight, 21, 37});
    // Sized by the text of the longest entry, so the choice keeps its width whichever entry is
    // shown.
    endChoice_->SetRect({labelRight + 1, labelRight + TextWidth("PingPong") + 27, 20, 37});
    // The three handles are placed from the right edge, each starting where the one before ends:
    // for w = 301 at 249, 266 and 283, the last ending at 300 in line with Save.
    fit_->SetRect({w - 52, w - 35, 20, 37});
    pan_->SetRect({w - 35, w - 18, 20, 37});
    zoom_->SetRect({w - 18, w - 1, 20, 37});
}

// Parts of both editors -------------------------------------------------------------------

IconButton* EnvelopeEditorBase::MakeKeyButton(const ImageRecord& image) {
    auto* button = new IconButton(this);
    button->SetStyle(kKeyButtonStyle);
    button->SetImageAlign(ImageAlign::Centre, ImageAlign::Centre);
    button->SetImages(&image, nullptr, nullptr, nullptr);
    button->SetFocusable(true);
    return button;
}

LabelButton* EnvelopeEditorBase::MakeLinearButton() {
    auto* button = new LabelButton(this);
    button->SetLabel("Linear");
    button->SetStyle(kLinearStyle);
    button->SetMode(ButtonMode::Toggle);
    button->SetFocusable(true);
    return button;
}

// The result points into the key itself, so writing through it changes the envelope at once, and
// it is valid only as long as the key lives.
double* EnvelopeEditorBase::TcbParameter(EnvelopeKey* key, TcbMode mode) {
    if (key == nullptr) return nullptr;
    switch (mode) {
    case TcbMode::Tension: return &key->tension;
    case TcbMode::Continuity: return &key->continuity;
    case TcbMode::Bias: return &key->bias;
    case TcbMode::None: return nullptr;
    }
    // Reached only by a number that is none of the enumerators.
    return nullptr;
}

std::string EnvelopeEditorBase::TcbText(EnvelopeKey* key, TcbMode mode) {
    const double* parameter = TcbParameter(key, mode);
    if (parameter == nullptr) return {};
    // Mode None has already returned through the null parameter, so the last branch can only be
    // Bias.
    const char* format = mode == TcbMode::Tension      ? "Tension = %f"
                         : mode == TcbMode::Continuity ? "Continuity = %f"
                                                       : "Bias = %f";
    return FormatInCLocale(format, *parameter).Text();
}

EnvelopeKey* EnvelopeEditorBase::NeighbourKey(const Envelope& envelope, const EnvelopeKey* current,
                                              int32_t direction) {
    const auto keys = envelope.Keys();
    const auto at = std::ranges::find_if(keys, [current](const auto& key) { return key.get() == current; });
    // The start for a current key that is not found. With three keys, direction 1 gives 0 and -1
    // gives 2; a found last key steps to 3, which the range check turns into null. An empty
    // envelope gives 0 or -1, and both fail the check. The index is signed so that -1 can be
    // tested.
    ptrdiff_t index = direction > 0 ? 0 : static_cast<ptrdiff_t>(keys.size()) - 1;
    if (at != keys.end()) index = (at - keys.begin()) + direction;
    return index >= 0 && index < static_cast<ptrdiff_t>(keys.size()) ? keys[index].get() : nullptr;
}

// End behaviour --------------------------------------------------------------------------

void EnvelopeEditorBase::ShowEndBehavior(EnvelopeEndBehavior behavior) {
    // Stays -1 when no row matches, which leaves the choice without a selected entry.
    int32_t index = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(kEndEntries)); ++i)
        if (kEndEntries[i].behavior == behavior) index = i;
    endChoice_->Select(index);
}

std::optional<EnvelopeEndBehavior> EnvelopeEditorBase::ChosenEndBehavior() {
    const int32_t index = endChoice_->Selection();
    if (index < 0 || index >= static_cast<int32_t>(std::size(kEndEntries))) return std::nullopt;
    return kEndEntries[index].behavior;
}

// Files ----------------------------------------------------------------------------------

// The requester takes the mouse away: the panel forgets the press that opened it, whose
// release went to the requester.
std::optional<std::string> EnvelopeEditorBase::RequestFile(const char* title) {
    const FileRequest* requester = LookupService<FileRequest>(ToolkitServices::Lookup());
    // Without a requester service the caller gets the same answer as for a cancelled request.
    if (requester == nullptr) return std::nullopt;
    std::vector<char> name(kPathLength, '\0');
    std::vector<char> path(kPathLength, '\0');
    // Copying at most one byte less than the buffer keeps its final zero as the terminator.
    std::strncpy(name.data(), kPattern, name.size() - 1);
    const int32_t chosen = requester->request(title, name.data(), "", path.data(), kPathLength);
    const int32_t noButtons = 0;
    // Done before the result is looked at, so that a cancelled request resets the buttons too.
    if (const PanelServices* panels = ToolkitServices::Panels(); panels && PanelId())
        panels->set(PanelId(), PanelTag::ButtonState, &noButtons);
    if (chosen == 0 || path[0] == '\0') return std::nullopt;
    return std::string(path.data());
}

std::optional<std::string> EnvelopeEditorBase::AskForFileToLoad(const char* title) { return RequestFile(title); }

std::optional<std::string> EnvelopeEditorBase::AskForFileToSave(const char* title, const char* replaceTitle) {
    // Refusing to replace leads back to the requester, not out of the save. The loop ends with a
    // cancelled request, a path that does not exist yet or a confirmed replacement.
    for (;;) {
        std::optional<std::string> path = RequestFile(title);
        if (!path || !Exists(*path)) return path;
        ReplaceFileRequester question(replaceTitle, "A file by this name already exists.", "Do you want to replace it?");
        if (question.Ask()) return path;
    }
}

// Tests by opening for reading through the same file operations as the real load and save, so
// substituted operations decide here too.
bool EnvelopeEditorBase::Exists(const std::string& path) {
    std::FILE* file = files_->Open(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

EnvelopeEditorBase::FileHandle EnvelopeEditorBase::OpenEnvelopeFile(const std::string& path, const char* mode,
                                                                     const char* action) {
    // Cleared first so that an error left by an earlier call is not reported as the reason; if the
    // open fails without setting it, the general text is used.
    errno = 0;
    // Callers must test the handle, which is null after a failure; a null handle never calls
    // fclose.
    FileHandle file(files_->Open(path.c_str(), mode), std::fclose);
    if (file == nullptr) ReportFileFailure(action, path, errno != 0 ? std::strerror(errno) : "it could not be opened");
    return file;
}

void EnvelopeEditorBase::ReportFileFailure(const char* action, const std::string& path, const char* why) {
    // The action has to fit the sentence: "saved to" with a path reads "could not be saved to",
    // then the path, a colon and the reason.
    const std::string text = std::string("The envelope could not be ") + action + " " + path + ": " + why + ".";
    ShowMessageBox("Envelope File Error", text.c_str(), MessageBoxKind::Message);
}

bool EnvelopeEditorBase::CloseWrittenFile(FileHandle file, const std::string& path) {
    // Closing writes out what is still buffered, so a full disk may show only here. The handle is
    // released first, so the stream is not closed a second time on return. The handle must not be
    // null.
    if (std::fclose(file.release()) == 0) return true;
    ReportFileFailure("saved to", path, DescribeEnvelopeFileStatus(EnvelopeFileStatus::kWriteFailed));
    return false;
}
