#pragma once
// The toolbar `toolbar` (form `frmToolbar`, caption "Toolbar") as data: its
// eight buttons in order with caption, access letter, picture, tool tip and
// the tool each runs. The buttons are always enabled in both modes; one whose
// tool is not registered yet is the exception (shown disabled, never faked).

#include "shell/menus.h"

#include <QString>

#include <vector>

namespace shell {

struct ToolbarButton {
    QString objectName; // the button's object name, so tests find it
    QString caption;
    QChar accessLetter; // null when none
    QString picture;    // image file of the program's folder
    QString toolTip;    // empty when none
    QString tool;       // registered tool; "appraisal" is the workspace itself
};

const std::vector<ToolbarButton> &toolbarButtons();

// The access letter a button takes beside the menu bar `bar`: its own, unless
// a pad of the bar opens with that letter (ALT+E and ALT+A belong to "Edit"
// and "Appraisals"); then none, and the caption shows no letter it cannot keep.
QChar toolbarAccessLetter(const ToolbarButton &button, const std::vector<MenuPad> &bar);

// The workspace tool the first button opens (or brings to the front).
inline const char *kWorkspaceTool = "appraisal";
// The workspace window's object name.
inline const char *kWorkspaceWindow = "frmAppraisal";

} // namespace shell
