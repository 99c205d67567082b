#pragma once
// `edtshort`, the right-click edit menu every text box of the program opens:
// the edit entries act on the control, "Search Web" and "Search Ebay" search
// for its selected text. An application-wide filter gives the menu to every
// line edit, text edit and plain text edit, so no window has to ask for it.

#include "store/session.h"

#include <QObject>
#include <QPoint>

class QMenu;
class QWidget;

namespace shell::helpers::forms {

// Sets `sw` from the control's selection and builds the menu for it (the
// caller owns the menu). The edit entries are enabled as the control's own
// actions would be; the search entries always are.
QMenu *buildEditMenu(store::Session &session, QWidget *control, QWidget *parent = nullptr);

// `edtshort`: builds the menu and pops it up at `globalPos`; the entry the
// user picks runs (a failing search goes to the global error handler).
void edtshort(store::Session &session, QWidget *control, const QPoint &globalPos);

// True for the controls that get the menu.
bool hasEditMenu(const QObject *object);

// Installs the menu for every text control of the application, once; a
// later call only changes the session the menu works on.
void installEditMenus(store::Session &session);

} // namespace shell::helpers::forms
