#include "shell/helpers/editmenu.h"

#include "shell/helpers/web.h"

namespace shell::helpers {

namespace {

EditMenuEntry separator()
{
    EditMenuEntry e;
    e.separator = true;
    return e;
}

EditMenuEntry entry(const char *caption, char letter, const char *keyText, const char *status, const char *icon,
                    EditAction action)
{
    EditMenuEntry e;
    e.caption = caption;
    if (letter)
        e.accessLetter = QChar(letter);
    e.keyText = keyText;
    e.statusText = status;
    e.icon = icon;
    e.action = action;
    return e;
}

} // namespace

const std::vector<EditMenuEntry> &edtshortEntries()
{
    static const std::vector<EditMenuEntry> entries = {
        separator(),
        entry("Undo", 'U', "CTRL+Z", "", "undo.bmp", EditAction::Undo),
        entry("Redo", 'R', "CTRL+R", "", "redo.bmp", EditAction::Redo),
        separator(),
        entry("Cut", 't', "Ctrl+X", "Removes the selection and places it onto the Clipboard", "cut.bmp",
              EditAction::Cut),
        entry("Copy", 'C', "Ctrl+C", "Copies the selection onto the Clipboard", "copy.bmp", EditAction::Copy),
        entry("Clear", 'a', "", "Removes the selection and does not place it onto the Clipboard", "",
              EditAction::Clear),
        entry("Paste", 'P', "Ctrl+V", "Pastes the contents of the Clipboard", "paste.bmp", EditAction::Paste),
        entry("Select All", 'S', "CTRL+A", "", "", EditAction::SelectAll),
        entry("Search Web", 0, "", "", "", EditAction::SearchWeb),
        entry("Search Ebay", 0, "", "", "", EditAction::SearchEbay),
    };
    return entries;
}

void setSearchText(store::Session &session, const QString &selected)
{
    session.setVar("sw", selected);
}

void runSearch(store::Session &session, EditAction action)
{
    if (action == EditAction::SearchWeb)
        searchweb(session);
    else if (action == EditAction::SearchEbay)
        searchebay(session);
}

} // namespace shell::helpers
