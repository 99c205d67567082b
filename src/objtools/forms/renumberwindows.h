#pragma once
// The renumbering windows: `renumber` ("Renumber Objects"), which confirms
// before `renumber1` runs, and `undonumbering` ("Undo Automatic
// Renumbering"), run the launcher's way so the workspace is rebuilt with the
// new numbers.

#include "store/rows.h"

#include <QDialog>

namespace objtools::forms {

class RenumberWindow : public QDialog {
    Q_OBJECT
public:
    explicit RenumberWindow(store::Rows &rows, QWidget *parent = nullptr);
};

class UndoNumberingWindow : public QDialog {
    Q_OBJECT
public:
    explicit UndoNumberingWindow(store::Rows &rows, QWidget *parent = nullptr);
};

// The Utilities menu's "Renumber Objects": modal over the workspace, which
// redraws afterwards.
void renumber(store::Rows &rows, QWidget *parent = nullptr);
// "Undo Automatic Renumbering": the workspace windows closed, the window,
// then the toolbar and the workspace reopened.
void undonumbering(store::Rows &rows, QWidget *parent = nullptr);

} // namespace objtools::forms
