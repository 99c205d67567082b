#pragma once
// The glossary build run on its own (`glossarybuild`) and its closing window
// `glossarypreview` ("Glossary Build Complete"), which says how many entries
// the appraisal's glossary holds. No menu or button reaches them: the
// command window runs them by name.

#include "store/rows.h"

#include <QDialog>

class QWidget;

namespace workspace::reportpages::forms {

class GlossaryPreviewWindow : public QDialog {
public:
    GlossaryPreviewWindow(store::Session &session, QWidget *parent = nullptr);
};

// "<n> Glossary entries added to this appraisal.", n the glossary's entries.
QString glossaryEntriesText(store::Session &session);

// Registers `glossarybuild` (DO) and `glossarypreview` (DO FORM).
void registerGlossaryBuild(store::Rows &rows, QWidget *parent);

} // namespace workspace::reportpages::forms
