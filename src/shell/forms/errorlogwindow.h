#pragma once
// The error log viewer window `errorlog` (form `frmErrorLog`, "View Error
// Log"): a grid over the log, newest first, and the buttons "Close", "Print",
// "Email Log" and "Clear Log". The rules are ErrorLogViewer's.

#include "shell/errorlogviewer.h"

#include <QDialog>

class QTableView;

namespace shell::helpers::forms {
class LogModel;
}

namespace shell::forms {


class ErrorLogWindow : public QDialog {
    Q_OBJECT
public:
    explicit ErrorLogWindow(store::Session &session, QWidget *parent = nullptr);
    ~ErrorLogWindow() override;

public slots:
    // "Close" and Escape: the log is closed with the window.
    void reject() override;

private:
    void print();

    store::Session &session_;
    ErrorLogViewer viewer_;
    helpers::forms::LogModel *model_ = nullptr;
    QTableView *grid_ = nullptr;
};

// The path of the printed error log's layout, which ships inside the program.
QString errorLogLayout();

} // namespace shell::forms
