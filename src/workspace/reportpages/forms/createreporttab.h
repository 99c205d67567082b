#pragma once
// The "Create Report" tab of the workspace (`pgPrintReport`): the section
// switches of the full report, the detail format and the report font, the
// current printer, font, format and page setting, and the buttons that start
// every report. A report whose tool is not part of the program yet has its
// button shown disabled; the chart of values by category is the tab's own.

#include "workspace/frame/forms/workspacepage.h"

#include <map>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace workspace::forms {
class AppraisalWindow;
}

namespace workspace::reportpages::forms {

inline const char *kCreateReportPage = "pgPrintReport";

class CreateReportTab : public workspace::forms::WorkspacePage {
    Q_OBJECT
public:
    CreateReportTab(store::Rows &rows, workspace::forms::AppraisalWindow *window, QWidget *parent = nullptr);

    void selected() override;
    void reapply(workspace::forms::Rule rule) override;

    // The rules of the dependent switches and the displays, from the data.
    void applyRules();

private:
    void sectionClicked(const std::string &field, bool ticked);
    void runReport(const QString &tool);
    void chart();
    void selectPrinter();
    void run(const QString &control, const std::function<void()> &handler);

    store::Rows &rows_;
    workspace::forms::AppraisalWindow *window_;
    std::map<std::string, QCheckBox *> switches_;
    QLabel *draft_ = nullptr;
    QLabel *hint_ = nullptr;
    QLineEdit *printer_ = nullptr;
    QLineEdit *pageSetting_ = nullptr;
    bool applying_ = false;
};

} // namespace workspace::reportpages::forms
