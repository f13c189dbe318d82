#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "document/EnvelopeHandle.h"
#include "engine/Envelope.h"
#include "ui/ChoiceButton.h"
#include "ui/Control.h"
#include "ui/IconButton.h"
#include "ui/LabelButton.h"
#include "ui/TextLabel.h"

class FileOperations;

// Which key parameter a horizontal drag changes.
enum class TcbMode : int32_t { None, Tension, Continuity, Bias };

// What the two envelope editors share: the "Clear", "Load" and "Save" buttons, the choice of
// the end behaviour, the fit, pan and zoom handles, the state of the two selection modifier
// keys, and the asking for, opening and reporting of envelope files.
class EnvelopeEditorBase : public Control {
public:
    // "Stop" is chosen; no modifier key is held. The editor and its buttons take the focus,
    // so that the editor hears the keys.
    explicit EnvelopeEditorBase(Control* parent);

    // The handles' drags, the buttons' clicks, the end choice and the modifier keys.
    int32_t Handle(const Message& message) override;
    // The range-selection key (4193) and the toggle-selection key (4194) are held from their
    // key-down to their key-up.
    bool OnKeyDown(int32_t key) override;
    bool OnKeyUp(int32_t key) override;

    // Places the buttons, the end choice and the handles along the top of a control of the
    // size.
    virtual void Layout(Size size);
    virtual void Fit() = 0;
    // By the handle's motion in pixels.
    virtual void Pan(int32_t dx, int32_t dy) = 0;
    virtual void Zoom(int32_t dx, int32_t dy) = 0;
    virtual void OnEndChoice() {}
    virtual void Load() = 0;
    virtual void Save() = 0;
    virtual void Clear() = 0;

    bool RangeKeyHeld() const { return rangeKeyHeld_; }
    bool ToggleKeyHeld() const { return toggleKeyHeld_; }
    // The file operations that Load and Save open files through; the process's own unless a
    // test gives others, which must outlive the editor.
    void SetFileOperations(FileOperations& files) { files_ = &files; }

    LabelButton& ClearButton() { return *clear_; }
    LabelButton& LoadButton() { return *load_; }
    LabelButton& SaveButton() { return *save_; }
    ChoiceButton& EndChoice() { return *endChoice_; }
    IconButton& FitHandle() { return *fit_; }
    EnvelopeHandle& PanHandle() { return *pan_; }
    EnvelopeHandle& ZoomHandle() { return *zoom_; }

protected:
    // The previous-key and next-key buttons and the "Linear" toggle of both editors.
    IconButton* MakeKeyButton(const ImageRecord& image);
    LabelButton* MakeLinearButton();
    // Pressing the mode's key again turns it off; another mode's key switches to it.
    static TcbMode Toggled(TcbMode mode, TcbMode key) { return mode == key ? TcbMode::None : key; }
    // The key's parameter that the mode drags; null without a key or a mode.
    static double* TcbParameter(EnvelopeKey* key, TcbMode mode);
    // "Tension = 0.100000" and the like; empty without a key or a mode.
    static std::string TcbText(EnvelopeKey* key, TcbMode mode);
    // The key after (direction 1) or before (-1) the current one; the first or the last when
    // the current key is none of the envelope's; null past either end.
    static EnvelopeKey* NeighbourKey(const Envelope& envelope, const EnvelopeKey* current, int32_t direction);

    // Shows the entry of the behaviour on the end choice (none for a number it does not
    // list), without telling anyone.
    void ShowEndBehavior(EnvelopeEndBehavior behavior);
    // The behaviour of the chosen entry; none when nothing is chosen.
    std::optional<EnvelopeEndBehavior> ChosenEndBehavior();

    using FileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
    // Asks the host's file requester for an envelope file to read; nothing when cancelled.
    std::optional<std::string> AskForFileToLoad(const char* title);
    // Asks for a file to write, and again while the one chosen exists and the user will not
    // replace it (asked under replaceTitle); nothing when cancelled.
    std::optional<std::string> AskForFileToSave(const char* title, const char* replaceTitle);
    // Opens through the file operations; tells the user why when it cannot.
    FileHandle OpenEnvelopeFile(const std::string& path, const char* mode, const char* action);
    // Tells the user that the file could not be loaded or saved (action) and why.
    static void ReportFileFailure(const char* action, const std::string& path, const char* why);
    // Closes a file that was written; tells the user when the last bytes did not get out.
    static bool CloseWrittenFile(FileHandle file, const std::string& path);

private:
    std::optional<std::string> RequestFile(const char* title);
    bool Exists(const std::string& path);
    int32_t HandleNotification(const Message& message);
    int32_t HandleHandleDrag(const Message& message);

    bool rangeKeyHeld_ = false;
    bool toggleKeyHeld_ = false;
    FileOperations* files_;
    // Children: the control tree owns them.
    LabelButton* clear_;
    LabelButton* load_;
    LabelButton* save_;
    ChoiceButton* endChoice_;
    TextLabel* endLabel_;
    IconButton* fit_;
    EnvelopeHandle* pan_;
    EnvelopeHandle* zoom_;
};
