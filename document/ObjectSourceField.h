#pragma once

#include <cstdint>
#include <vector>

#include "document/ValueField.h"
#include "foundation/String.h"

class ChoiceButton;
class LabelButton;
class TextEdit;

// What a particle group's particles are: the values are those of the project file.
enum class ObjectSourceType : int32_t { Points = 0, Strands = 1, Polygons = 2, SubObjects = 3 };

// The object files a particle group copies onto its particles, in order.
using ObjectSourceFiles = std::vector<String>;

// The editor of a particle group's object source: the type, and the object file of
// Polygons or the list of object files of Sub-Objects, with buttons that ask for a file
// and clear the list. It shows the record again at every bind and every change it makes.
class ObjectSourceField : public ValueField {
public:
    explicit ObjectSourceField(Control* sheet);

    // A resize lays the controls out; the choices and buttons act as their names say.
    int32_t Handle(const Message& message) override;
    // The record is bound by its first member, the type (an ObjectSourceType value): its
    // address is the record's, which the sheet hears of. Null unbinds either.
    void Bind(int32_t* recordType, ObjectSourceFiles* files);

    ChoiceButton& TypeChoice() const { return *typeChoice_; }
    LabelButton* FileButton() const { return fileButton_; }
    LabelButton* ClearAllButton() const { return clearAll_; }
    ChoiceButton* FileList() const { return fileList_; }
    TextEdit* FileText() const { return fileText_; }

private:
    ObjectSourceType Type() const { return static_cast<ObjectSourceType>(*record_); }
    void UpdateDisplay();
    void ShowControls();
    void UpdateTexts();
    void Layout(Size size);
    void OnTypeChosen();
    void AddFile();
    void ClearAll();
    void LabelFileList();
    void FilesChanged();

    int32_t* record_ = nullptr;
    ObjectSourceFiles* files_ = nullptr;
    ChoiceButton* typeChoice_;  // children: the control tree owns them
    LabelButton* fileButton_ = nullptr;
    LabelButton* clearAll_ = nullptr;
    ChoiceButton* fileList_ = nullptr;
    TextEdit* fileText_ = nullptr;
    String pattern_{"*.lwo"};
};
