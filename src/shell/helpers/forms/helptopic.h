#pragma once
// Windows that name a help topic while they have the focus: the topic is the
// public variable `_helptopic` (what F1 and the help service open), set when
// the window becomes active and cleared when it stops being active or closes.
// The window also carries it as its property "helpTopic".

#include "store/session.h"

#include <QObject>

class QWidget;

namespace shell::helpers::forms {

class HelpTopic : public QObject {
    Q_OBJECT
public:
    HelpTopic(store::Session &session, QWidget *window, int topic);
    ~HelpTopic() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    store::Session &session_;
    int topic_;
};

// Opens the help at `topic` (the help service is the tool "help"; without it nothing opens).
void openHelp(store::Session &session, int topic);

// The topic the window the user works in names: the active dialog's or
// window's property "helpTopic" (a window that cannot reach this class sets
// that), else `_helptopic`; 0 (the contents) when none does.
int currentHelpTopic(const store::Session &session);

// F1 in any window of the program runs the tool "help" (the main window's
// Help menu has F1 as its own key).
void installHelpKey();

} // namespace shell::helpers::forms
