#pragma once
// The two start pages of the appraisal report, `startpage-with-images` and
// `startpage-without-images`: the pages inserted before and after the
// report, the report date and when the appraisal was last quality checked.
// OK runs the whole report (reports/run.h) and closes the window; Cancel
// closes it having changed nothing but the object table's position.

#include "reports/run.h"
#include "store/rows.h"

#include <QDialog>

#include <functional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace reports::forms {

// A window's run: afterwards, also after a failure, the workspace shows the
// tables as the run left them, `running` is clear and the window closes.
void runThenClose(QDialog &window, store::Rows &rows, bool &running, const std::function<void()> &run);

// A wrapping label; with a buddy, the buddy takes its text as accessible name.
QLabel *label(const QString &text, QWidget *parent, QWidget *buddy = nullptr);

// A date box bound to a variable (the report date `_alt_date` unless told),
// with its calendar button beside it; what is not a date is not taken, and a
// calendar closed without a pick keeps the date.
class ReportDate : public QObject {
    Q_OBJECT
public:
    ReportDate(store::Rows &rows, QWidget *parent, const QString &variable = QStringLiteral("_alt_date"),
               const QString &name = QStringLiteral("txtReportDate"));
    QLineEdit *box() const { return box_; }
    QHBoxLayout *row() const { return row_; }
    // Takes what is typed in the box before a run reads `_alt_date`; the box
    // takes nothing after it.
    void commit();

private:
    void pick();
    store::Rows &rows_;
    QString variable_;
    QLineEdit *box_ = nullptr;
    QHBoxLayout *row_ = nullptr;
};

class StartPage : public QDialog {
    Q_OBJECT
public:
    StartPage(store::Rows &rows, Variant variant, QWidget *parent = nullptr);

    // Where OK lays the report out: the preview unless a caller says otherwise.
    void setOutput(const ReportOutput &output) { output_ = output; }

    void reject() override;

private:
    QLineEdit *pagesBox(const char *name, const QString &variable);
    void ok();

    store::Rows &rows_;
    Variant variant_;
    ReportOutput output_;
    ReportDate *date_ = nullptr;
    QPushButton *ok_ = nullptr;
    QPushButton *cancel_ = nullptr;
    bool running_ = false;
};

// `reporttorun` and `reporttorun-noimages`: the entry totals, the start page, and afterwards what the entry leaves.
void reporttorun(store::Rows &rows, Variant variant, QWidget *parent);

// Where the tools' start pages lay the report out: the preview, unless a
// test lays it into a PDF. Returns the output it replaces.
ReportOutput setReportOutput(const ReportOutput &output);
ReportOutput reportOutput();

// Registers the report tools the "Create Report" tab's buttons run.
void registerReportTools(store::Session &session);
// `singleobject`: the objects page's Print, the current object in the preview.
void registerSingleObjectTool(store::Session &session);

} // namespace reports::forms
