#pragma once
// `selectcertreport`: the range of end dates for the appraisal history
// report. Continue closes every window, runs the report, reopens the tables
// and shows the toolbar alone; Close changes nothing.

#include "reports/history.h"
#include "store/rows.h"

#include <QDialog>

namespace reports::forms {

class ReportDate;

class HistoryPage : public QDialog {
    Q_OBJECT
public:
    HistoryPage(store::Rows &rows, const store::Places &places, QWidget *parent = nullptr);
    void setOutput(const ReportOutput &output) { output_ = output; }
    void reject() override;

private:
    void proceed();
    store::Rows &rows_;
    store::Places places_;
    ReportOutput output_;
    ReportDate *start_ = nullptr;
    ReportDate *end_ = nullptr;
    bool running_ = false;
};

// Registers `selectcertreport`, which the Reports menu runs.
void registerHistoryTool(store::Session &session, const store::Places &places);

} // namespace reports::forms
