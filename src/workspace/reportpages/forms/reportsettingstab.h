#pragma once
// The "Report Settings" tab of the workspace (`pgReportset`), in two
// sub-pages: the section titles, the footer and the banner picture; then the
// header, footer and detail switches, the report font and the detail format.
// Every control writes its field at once; the font list and the format
// options are the same fields as on "Create Report".

#include "workspace/frame/forms/workspacepage.h"

class QCheckBox;
class QLineEdit;
class QTabWidget;

namespace images::forms {
class PictureBox;
}
namespace workspace::forms {
class AppraisalWindow;
}

namespace workspace::reportpages::forms {

inline const char *kReportSettingsPage = "pgReportset";

class ReportSettingsTab : public workspace::forms::WorkspacePage {
    Q_OBJECT
public:
    ReportSettingsTab(store::Rows &rows, workspace::forms::AppraisalWindow *window, QWidget *parent = nullptr);

    void selected() override;
    QTabWidget *pages() const { return pages_; }

private:
    // The two sub-pages, built on their scrolling bodies.
    void titlesPage(QWidget *body);
    void switchesPage(QWidget *body);
    void selectBanner();
    void removeBanner();
    void showBanner();
    void newPageSwitched();
    void itemWordingSwitched();
    void run(const QString &control, const std::function<void()> &handler);

    store::Rows &rows_;
    workspace::forms::AppraisalWindow *window_;
    QTabWidget *pages_ = nullptr;
    images::forms::PictureBox *banner_ = nullptr;
    QLineEdit *bannerMissing_ = nullptr;
    QCheckBox *printBanner_ = nullptr;
    QCheckBox *dividingLine_ = nullptr;
};

} // namespace workspace::reportpages::forms
