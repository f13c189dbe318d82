#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "shell/MainLayout.h"
#include "ui/LabelButton.h"
#include "ui/Panel.h"

class BrowserPane;
class ProjectDocument;
class ProjectTransport;
class PropertyPane;
class StatusPane;
class TransportBar;
class ViewPane;

// The plug-in's window inside Layout: the browser (project tree and scene information) and
// the property pane in the left column, the 3D view with the transport bar under it on the
// right, the status line, the four file buttons along the top and "About" and "Help" at the
// bottom. It lays the panes out from its size and the module-wide window geometry, runs the
// file commands on the project document, makes a camera active with the digit keys and
// builds the digit glyphs that the particle drawer numbers particles with.
//
// The activation builds it, sets its document, runs it modally and destroys it. While the
// host shows it, the document's views are its panes and a running simulation lets the
// window's events through between frames, so that the abort key reaches it.
class MainPanel : public Panel {
public:
    // Every pane built and placed by the module-wide window geometry; no document yet.
    explicit MainPanel(GlobalLookup lookup = nullptr);
    // Lets go of the document and of the OpenGL objects when the host did not close the
    // panel first; then the Panel destroys the panes.
    ~MainPanel() override;

    // Not owned; it must outlive the panel. Set it before the panel opens.
    void SetDocument(ProjectDocument* document);
    ProjectDocument* Document() const { return document_; }

    // Host open and close, the buttons' clicks, the splitter's mouse messages and resizes,
    // after the Panel's own handling.
    int32_t Handle(const Message& message) override;
    // '1' to '9' make that camera active, Enter is swallowed (it would close the panel), and
    // any other key with Control held stops a running simulation; the rest as a Panel.
    bool OnKeyDown(int32_t key) override;

    // The host closed the panel: the panes leave the document and the OpenGL objects go.
    virtual void ReleaseGLResources();
    // The host opened the panel: the digit glyphs, then the document attached.
    virtual void CreateGLResources();
    // The panes become the document's views, in the order browser, property, view,
    // transport, status, and are told everything (243).
    virtual void AttachDocument();
    // After the user agreed: the default project in place of this one. Whether it was made.
    virtual bool ClearProject();
    // Under the document's file name, asking for one when it has none.
    virtual void SaveProject();
    virtual void SaveProjectAs();
    // The chosen file in place of the project; when it cannot be opened the user is told,
    // and the default project takes its place.
    virtual void OpenProject();
    // Places every pane and button for a window of that many pixels.
    virtual void Layout(int32_t width, int32_t height);
    // Dragging the boundary between the browser and the property pane with the primary
    // button moves it; each pane keeps at least 200 pixels. The shares of the window
    // geometry stay: the next Layout puts the boundary back.
    virtual void BeginSplitterDrag(int32_t flags, Point point);
    virtual void EndSplitterDrag(int32_t flags, Point point);
    virtual void DragSplitter(int32_t flags, Point point);

    BrowserPane* Browser() const { return browser_; }
    PropertyPane* Properties() const { return property_; }
    ViewPane* View() const { return view_; }
    TransportBar* Transport() const { return transport_; }
    StatusPane* Status() const { return status_; }
    LabelButton* Button(MainButton button) const { return buttons_[static_cast<size_t>(button)]; }
    bool SplitterHeld() const { return splitterHeld_; }

private:
    void BuildButtons();
    void BuildPanes();
    // Whether the sender was one of the buttons, whose command then ran.
    bool RunClicked(const MessageNode* sender);
    void Run(MainButton button);
    void DetachPanes();
    void InstallAbortCheck();
    void RemoveAbortCheck();

    ProjectDocument* document_ = nullptr;
    // The panes and buttons are children: the control tree owns them.
    BrowserPane* browser_ = nullptr;
    PropertyPane* property_ = nullptr;
    ViewPane* view_ = nullptr;
    TransportBar* transport_ = nullptr;
    StatusPane* status_ = nullptr;
    std::array<LabelButton*, kMainButtonCount> buttons_{};
    bool splitterHeld_ = false;
    // The tiling the panes were last laid out in: the splitter follows it, also when the
    // "Project" sheet changed the geometry since (the next run of the window applies that).
    PaneTiling tiling_ = PaneTiling::Stacked;
    // The document's time control, which the transport bar drives.
    std::unique_ptr<ProjectTransport> timeControl_;
    // Between the host's open and close.
    bool glResources_ = false;
};
