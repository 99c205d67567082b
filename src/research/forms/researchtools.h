#pragma once
// The research tools the objects page and the research window reach by
// name: "objectsearch" and "objectarchivesearch".

#include "store/rows.h"

class QWidget;

namespace research::forms {

// `parent`: the window the dialogs open over when no window is active (the main window).
void registerResearchTools(store::Rows &rows, QWidget *parent = nullptr);

} // namespace research::forms
