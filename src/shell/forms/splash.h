#pragma once
// The splash window `splash` (form `frmSplash`): no title bar, centred,
// always on top, showing the program's picture while start-up pauses. The
// pause is measured on the injectable clock, so a test moves the clock on
// instead of waiting; a key press or a click ends it early.

#include <QWidget>

namespace shell::forms {

class Splash : public QWidget {
    Q_OBJECT
public:
    explicit Splash(const QString &picture, QWidget *parent = nullptr);
    // Shows the window, pauses `ms` milliseconds of the clock (or until a key
    // or a click), and hides it again.
    void pause(int ms);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool interrupted_ = false;
};

} // namespace shell::forms
