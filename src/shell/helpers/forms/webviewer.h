#pragma once
// The web browser window `webviewer` ("Tavrell Web Browser"): the button
// band, the address box `cboURL` and the browser area `_web`. Pages open in
// the user's own browser; the window keeps the addresses for Back, Forward,
// Home and Refresh (WebHistory) and shows the page last opened.

#include "shell/helpers/web.h"
#include "store/session.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace shell::helpers::forms {

class WebViewer : public QWidget {
    Q_OBJECT
public:
    // Opens on the maker's web site when one is set.
    explicit WebViewer(store::Session &session, QWidget *parent = nullptr);

    // `navigate`: shows `address` (typed, or given by a caller).
    void navigate(const QString &address);
    const WebHistory &history() const { return history_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void run(const char *control, const std::function<bool()> &step);
    void refresh();

    store::Session &session_;
    WebHistory history_;
    QComboBox *address_ = nullptr;
    QLabel *web_ = nullptr;
    QPushButton *back_ = nullptr;
    QPushButton *forward_ = nullptr;
};

// The tool: one free-standing window, brought to the front when it is open.
void webviewer(store::Session &session);

} // namespace shell::helpers::forms
