#pragma once
// The research tools the menus, the objects page and the research window
// reach by name: "objectarchive-all" (the research database), "objectsearch",
// "objectarchivesearch" and "editobjectarchivefield" (the field in
// `_fieldtoedit`, only shown while `_fieldreadonly` is set).

#include "store/places.h"
#include "store/rows.h"

class QWidget;

namespace research::forms {

// `parent`: the window the dialogs open over when no window is active (the main window).
void registerResearchTools(store::Rows &rows, const store::Places &places, QWidget *parent = nullptr);

} // namespace research::forms
