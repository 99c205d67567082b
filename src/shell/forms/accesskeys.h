#pragma once
// ALT+letter inside the main window, the way a window with a menu bar and
// child windows answers it: a control of the child window the user works in
// that shows the letter underlined (a button, a tab, the caption of a box)
// takes it; else the menu pad that shows it opens; else a toolbar button.
// On its own the toolkit treats a letter that two controls of the window
// share as ambiguous and only moves the focus between them, so ALT+E would
// focus a button instead of opening "Edit".

#include <QObject>

#include <functional>

class QMainWindow;
class QWidget;

namespace shell::forms {

// The letter a caption marks with "&" (a doubled "&&" marks nothing); null when none.
QChar accessLetterOf(const QString &caption);

class AccessKeys : public QObject {
public:
    // Watches the keys of `window` (installs itself on the application).
    AccessKeys(QMainWindow *window, std::function<QWidget *()> activeChild, std::function<QWidget *()> toolbar);

    // What ALT+`letter` does now: the control or pad that takes it, and the
    // action that takes it; nullptr when nothing in the window shows the letter.
    QObject *ownerOf(QChar letter, std::function<void()> *act = nullptr) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMainWindow *window_;
    std::function<QWidget *()> activeChild_;
    std::function<QWidget *()> toolbar_;
    int pendingKey_ = 0;
};

} // namespace shell::forms
