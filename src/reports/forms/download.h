#pragma once
// `get_new_reports`: asks whether to look for new report layouts and, on
// Yes, downloads and installs them (reports/download.h). The menus run it
// through the launcher, so the toolbar and the workspace open again after,
// and the workspace sets the report font in the new layouts.

#include "reports/download.h"

#include <QDialog>

namespace reports::forms {

class DownloadPage : public QDialog {
    Q_OBJECT
public:
    explicit DownloadPage(store::Session &session, QWidget *parent = nullptr);

private:
    store::Session &session_;
};

// Registers `get_new_reports`.
void registerDownloadTool(store::Session &session);

} // namespace reports::forms
