#pragma once
// The windows of the short printouts on the Create Report tab: the working
// copy (`startpage`), the object summary (`startpagesummary`) and the four
// single category and subcategory windows. Each asks for the report date
// (and a category), runs its report (reports/sidereports.h) and closes.

#include "reports/sidereports.h"
#include "store/rows.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace reports::forms {

class ReportDate;

// `startpage` and `startpagesummary`.
class SideStartPage : public QDialog {
    Q_OBJECT
public:
    enum class Kind { WorkingCopy, Summary };
    SideStartPage(store::Rows &rows, Kind kind, QWidget *parent = nullptr);
    void setOutput(const ReportOutput &output) { output_ = output; }
    void reject() override;

private:
    void ok();
    store::Rows &rows_;
    Kind kind_;
    ReportOutput output_;
    ReportDate *date_ = nullptr;
    QPushButton *ok_ = nullptr;
    QPushButton *cancel_ = nullptr;
    bool running_ = false;
};

// `selectsinglecategory` and its three siblings.
class CategoryPage : public QDialog {
    Q_OBJECT
public:
    CategoryPage(store::Rows &rows, CategoryReport report, QWidget *parent = nullptr);
    void setOutput(const ReportOutput &output) { output_ = output; }
    void reject() override;

private:
    void proceed();
    store::Rows &rows_;
    CategoryReport report_;
    ReportOutput output_;
    ReportDate *date_ = nullptr;
    QComboBox *list_ = nullptr;
    bool running_ = false;
};

// Registers the six windows' tools under the names the Create Report tab's buttons run.
void registerSideReportTools(store::Session &session);

} // namespace reports::forms
