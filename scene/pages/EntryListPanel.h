#pragma once

#include <cstdint>

#include "ui/Field.h"
#include "ui/TreeGrid.h"

class EntryRow;
class SceneEditor;

// A cell of the scene page that holds a scrolling tree grid of entry rows under three
// titled columns: the panel's own title, "In Layout" and "In File". The grid fills the
// panel and tells the panel of its selection changes.
class EntryListPanel : public Field {
public:
    EntryListPanel(Control* parent, const char* title);

    // A resize lays the grid and its columns out again.
    int32_t Handle(const Message& message) override;

    // The editor whose entries the rows stand for; not owned.
    void AttachScene(SceneEditor* editor) { editor_ = editor; }
    SceneEditor* Editor() const { return editor_; }
    TreeGrid& List() const { return *list_; }

protected:
    // The two check columns are as wide as their titles and a margin; the first column
    // takes the rest, less room for the scroll bar.
    virtual void Layout(Size size);
    // Takes a placed row out of the grid together with the rows its tree shows, and
    // deletes it with its child rows.
    void DeleteRow(EntryRow* row);

private:
    TreeGrid* list_;  // a child: the control tree owns it
    SceneEditor* editor_ = nullptr;
};
