#pragma once
// The object tools the menus reach by name: "edit_set" and
// "edit_comparables" (Data Maintenance) and "browseguid".

#include "store/rows.h"

class QWidget;

namespace objtools::forms {

// `parent`: the window the dialogs open over (the main window).
void registerObjectTools(store::Rows &rows, QWidget *parent = nullptr);

} // namespace objtools::forms
