#pragma once
// The log viewer windows: `updatelog` (form `frmUpdateLog`, "View Update
// Log") and `sqllog` (form `frmSearchLog`, "View Search Log"): a grid over
// the log and their buttons. The rules are LogViewer's.

#include "shell/helpers/forms/logmodel.h"
#include "shell/helpers/logviewers.h"

#include <QDialog>

class QTableView;

namespace shell::helpers::forms {


class LogWindow : public QDialog {
    Q_OBJECT
public:
    // Loads the log (LogInUse when another user holds it).
    LogWindow(store::Session &session, LogViewer::Log log, QWidget *parent = nullptr);
    ~LogWindow() override;

    LogViewer &viewer() { return viewer_; }

public slots:
    // "Close" and Escape: the log is closed with the window.
    void reject() override;

private:
    LogViewer viewer_;
    LogModel *model_ = nullptr;
    QTableView *grid_ = nullptr;
};

// The tool: the window run modally; a log held by another user is reported.
void showLog(store::Session &session, LogViewer::Log log);

} // namespace shell::helpers::forms
