/*
 * Connects a menu row to its OptionField: binding passes straight to the editor, and a reset
 * stores the default through it, so both need CreateEditor first.
 */
#include "document/OptionRows.h"

#include "ui/Palette.h"

template <class T>
void OptionRow<T>::CreateEditor() {
    MakeEditorOnce<Field>(Palette::EditText);
}

template <class T>
void OptionRow<T>::Reset(const void* selector) {
    if (selector == nullptr && OptionEditor()) OptionEditor()->Store(default_);
    RepaintSheet();
}

template <class T>
void OptionRow<T>::Bind(T* value) {
    if (OptionEditor()) OptionEditor()->Bind(value);
}

template class OptionRow<uint32_t>;
template class OptionRow<int32_t>;
template class OptionRow<double>;
