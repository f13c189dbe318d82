/*
 * Adds "Reset" to the row's context menu and calls the virtual Reset when entry 0 is the
 * highlighted one.
 */
#include "document/MenuRow.h"

#include "ui/PopupMenu.h"

namespace {

constexpr int32_t kResetEntry = 0;

}  // namespace

MenuRow::MenuRow(Control* sheet) : PropertyRow(sheet) { AddRowMenuEntry("Reset"); }

void MenuRow::OnMenu() {
    const PopupMenu* menu = ContextMenu();
    if (menu && menu->Highlight() == kResetEntry) Reset(nullptr);
}

void MenuRow::Reset(const void* /*selector*/) {}
