#pragma once
// The object tools the menus and the objects page reach by name: "edit_set"
// and "edit_comparables" (Data Maintenance), "browseguid", "set_filter",
// "renumber", "undonumbering", "replace_fields_wizard", "search", the command
// bar's "cloneobject" and "copyobject", and the comparables tab's
// "comparable-all".

#include "store/rows.h"

class QWidget;

namespace objtools::forms {

// `parent`: the window the dialogs open over (the main window).
void registerObjectTools(store::Rows &rows, QWidget *parent = nullptr);

} // namespace objtools::forms
