#pragma once

#include <string>

#include "document/ValueField.h"

// A read-only text in the value column: the default editor of a row, and the collapsed
// summary of a vector row. Its row sets the label; a refresh repaints it when it changed.
class LabelField : public ValueField {
public:
    explicit LabelField(Control* sheet);

    void Refresh() override;

private:
    std::string shown_;
};
