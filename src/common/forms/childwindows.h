#pragma once
// Child windows of the main window: the workspace and every window that is
// not modal and stands inside the main program window, below its menu bar
// and toolbar. A form opens there with one call:
//
//     common::forms::showChildWindow(window);
//
// The main window's area owns the window from then on and deletes it when it
// is closed (by its own close button or code, or by a launcher that closes
// every window). The main menu and the toolbar stay usable while it is open,
// and a maximised child window fills the area without covering either.
//
// Without a main window (a test of a single form) the window opens as a
// window of its own, so the same call serves both.

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

class QMdiArea;
class QWidget;

namespace common::forms {

struct ChildOptions {
    // Top-left corner inside the area; none: the area places it.
    std::optional<QPoint> position;
    // Size of the window's frame; empty: what the window asks for, kept inside the area.
    QSize size;
    // False: shown without taking the focus from the window the user types in
    // (an output window).
    bool activate = true;
    // True: opened maximised.
    bool maximised = false;
    // True: the frame takes the area's width and the height below its top,
    // and keeps doing so as the main window is sized, until the user moves
    // or sizes it.
    bool fillArea = false;
};

// Shows `window` as a child window of the main window; returns the frame it
// stands in (the window itself when it is a window of its own).
QWidget *showChildWindow(QWidget *window, const ChildOptions &options = {});

// The open child window with this object name; a window that was closed and
// waits for its deletion never counts. nullptr when there is none.
QWidget *childWindow(const QString &objectName);
// Every open child window, in the order they were opened.
QList<QWidget *> childWindows();
// The child window the user works in, nullptr when none.
QWidget *activeChildWindow();

// Brings an open child window to the front and makes it the active one; a
// minimised one is restored, a maximised one stays maximised.
void bringChildToFront(QWidget *window);
// The frame a child window stands in: its frame inside the area, or the
// window itself when it is a window of its own.
QWidget *childFrame(QWidget *window);
// Closes every child window, or only the active one.
void closeChildWindows(bool onlyActive = false);

// The main window installs its area; nullptr takes it away.
void setChildArea(QMdiArea *area);
QMdiArea *childArea();

} // namespace common::forms
