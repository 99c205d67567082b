#pragma once
// The two report dialogs that ask for a date range: `selecttimereport`
// ("Time Entry Report-Enter Date Range", the open appraisal's time) and
// `selectexpensereport` ("Expense Report-Enter Date Range", every
// appraisal's expenses). Their dates are public variables while they are
// open (`bdate`, `edate`, `cincnonbill`; `b`, `e`), today's date at opening,
// so the layouts can read them. Either closes after "Continue".

#include "store/session.h"
#include "platform/report/listener.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace practice::forms {

class RangeDialog : public QDialog {
    Q_OBJECT
public:
    enum class Report { Time, Expense };
    RangeDialog(store::Session &session, Report report, QWidget *parent = nullptr);
    ~RangeDialog() override;
    void reject() override; // "Close" and Escape

    // How the preview is shown (tests read its pages).
    platform::report::ListenerOptions previewOptions;

private:
    QLineEdit *dateBox(const char *name, const QString &variable);
    void run();
    void release();

    store::Session &session_;
    Report report_;
    QString from_, to_;
    bool refused_ = false; // the last date typed was not a date
    QCheckBox *nonBillable_ = nullptr;
};

} // namespace practice::forms
