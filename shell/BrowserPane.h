#pragma once

#include <cstdint>
#include <vector>

#include "document/ProjectTreePane.h"

class SceneEditor;
class SceneEntry;
class SceneInfoPage;

// The upper pane of the main window: the project tree on the tab "Zandrel" and the scene
// information on the tab "Scene Info". Switching tabs tells the other views which of the two
// is being edited (flag 2 for the tree, 8192 for the scene page), and so does a change of the
// scene page's selection; a selection change anywhere brings the tree back.
class BrowserPane : public ProjectTreePane {
public:
    explicit BrowserPane(Control* parent);
    // LeaveScene when still attached.
    ~BrowserPane() override;

    // The tab changes of the pane's book and the scene page's selection, after the tree
    // pane's own handling.
    int32_t Handle(const Message& message) override;
    // The tree pane's book, then the scene page as its second tab.
    void Build() override;
    // Selections bring the tree back; a detach leaves the scene (LeaveScene).
    void OnDocumentChanged(const void* hint, uint32_t flags) override;
    // The tree pane's rows, and the scene page over the project document's scene.
    void OnAttached() override;
    virtual void OnTabChanged();

    // Null until Build.
    SceneInfoPage* ScenePage() const { return scenePage_; }

private:
    bool ShowsScenePage() const;
    // The scene page tells of its selection after every reload too, showing it included:
    // the views hear only of a selection that differs from the one they last heard of.
    void TellSceneSelection();
    std::vector<const SceneEntry*> SelectedEntries() const;
    // The page is detached from the document's scene, which it must not outlive, and no
    // scene entry stays selected for the next pane to find.
    void LeaveScene();

    SceneInfoPage* scenePage_ = nullptr;  // a page of the book: the control tree owns it
    // The attached document's scene, which the page shows. The document detaches its views
    // before the scene goes, so it is still there when the detach arrives.
    SceneEditor* scene_ = nullptr;
    // The selected entries the views last heard of; compared, never read.
    std::vector<const SceneEntry*> toldSelection_;
};
