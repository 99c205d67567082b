#pragma once
// The two main menu bars as data: every pad, bar, caption, shortcut key,
// icon and the tool each entry runs, by the tool's registered name. The main
// window builds its menu bar from these tables and nothing else, so a test
// reads captions and keys here and in the built bar and finds them equal.
//
// An entry runs its tool through the registry (shell/tools.h); an entry whose
// tool is not registered is shown disabled. The Edit menu's entries act on the
// text control that has the focus and need no tool.

#include "store/session.h"

#include <QString>

#include <vector>

namespace shell {

enum class EditCommand { None, Undo, Redo, Cut, Copy, Paste, SelectAll };

struct MenuItem {
    enum class Kind { Entry, Separator, Submenu };
    Kind kind = Kind::Entry;
    QString caption;
    QChar accessLetter;          // underlined letter of the caption; null when none
    QString key;                 // the shortcut as QKeySequence reads it ("Ctrl+Z"); empty when none
    QString keyText;             // the key as the menu shows it ("CTRL+Z")
    QString icon;                // image file of the program's folder; empty when none
    QString tool;                // registered tool the entry runs (Entry)
    EditCommand edit = EditCommand::None; // Edit menu entries: the command instead of a tool
    std::vector<MenuItem> items; // Submenu: its bars
};

struct MenuPad {
    QString caption;
    QChar accessLetter;           // ALT + this letter opens the pad; null when none
    QString key;                  // a shortcut other than ALT+letter ("Ctrl+F"); empty when none
    QString keyText;              // "CTRL+F"
    QString statusMessage;        // shown in the status bar; empty when none
    bool adminOnly = false;       // multi-user: available only while `_useradmin` is true
    QString tool;                 // a pad with a direct action runs this tool ...
    std::vector<MenuItem> items;  // ... else it opens this drop-down menu
};

// `mainmenu`: the single-user bar.
const std::vector<MenuPad> &mainmenu();
// `mainmenumulti`: the multi-user bar.
const std::vector<MenuPad> &mainmenumulti();
// The bar of the mode.
const std::vector<MenuPad> &menuFor(bool multi);

// `_useradmin` as the gates read it: a flag never set counts as false.
bool userIsAdmin(const store::Session &session);
// Whether a pad can be opened now: the administrator pads follow `_useradmin`.
bool padAvailable(const MenuPad &pad, const store::Session &session);
// Whether an entry can be chosen: its tool is registered (Edit entries and
// sub-menus always can).
bool itemAvailable(const MenuItem &item);

// The caption with the access letter marked for Qt ("&Undo", "Cu&t").
QString markedCaption(const QString &caption, QChar accessLetter);

} // namespace shell
