#pragma once
// `edtshort`: the right-click edit menu of the program's text boxes, as
// data. The window side (shell/helpers/forms/editmenu.h) builds the pop-up
// from these entries and nothing else.

#include "store/session.h"

#include <QString>

#include <vector>

namespace shell::helpers {

enum class EditAction { None, Undo, Redo, Cut, Copy, Clear, Paste, SelectAll, SearchWeb, SearchEbay };

struct EditMenuEntry {
    bool separator = false;
    QString caption;
    QChar accessLetter;  // the underlined letter; null when none
    QString keyText;     // the key as the menu shows it ("CTRL+Z")
    QString statusText;  // shown in the status bar while the entry is highlighted
    QString icon;        // image file of the program's folder; empty when none
    EditAction action = EditAction::None;
};

// The entries in menu order, separators included.
const std::vector<EditMenuEntry> &edtshortEntries();

// Opening the menu: the control's selected text becomes `sw` (empty when
// nothing is selected), so the searches never see text of an earlier control.
void setSearchText(store::Session &session, const QString &selected);

// Runs the two search entries (the edit entries act on the control itself).
void runSearch(store::Session &session, EditAction action);

} // namespace shell::helpers
