#pragma once
// The program's QApplication. Every handler of the shell's own windows runs
// its routine under the global error handler (shell::runAction); this is the
// net under everything else: a failure that an event handler let escape is
// logged and shown instead of ending the program, and a shutdown asked for
// anywhere quits.

#include <QApplication>

namespace shell::forms {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace shell::forms
