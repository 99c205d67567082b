#include "practice/forms/reportdialogs.h"

#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/services.h"
#include "common/clock.h"
#include "common/forms/figurebox.h"
#include "practice/expensebook.h"
#include "practice/forms/widgets.h"
#include "practice/timebook.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace practice::forms {

using workspace::binding::handled;

namespace {

QString shown(const QDate &d)
{
    return d.isValid() ? QLocale().toString(d, workspace::binding::shortDateFormat()) : QString();
}

} // namespace

RangeDialog::RangeDialog(store::Session &session, Report report, QWidget *parent)
    : QDialog(parent), session_(session), report_(report)
{
    const bool time = report == Report::Time;
    setObjectName(time ? QStringLiteral("selecttimereport") : QStringLiteral("selectexpensereport"));
    setWindowTitle(time ? QStringLiteral("Time Entry Report-Enter Date Range")
                        : QStringLiteral("Expense Report-Enter Date Range"));
    withoutCloseBox(this);
    setModal(true);
    from_ = time ? QStringLiteral("bdate") : QStringLiteral("b");
    to_ = time ? QStringLiteral("edate") : QStringLiteral("e");
    const QDate today = common::clock().now().date();
    session_.setVar(from_, today);
    session_.setVar(to_, today);
    if (time)
        session_.setVar(QStringLiteral("cincnonbill"), false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(workspace::forms::note(
        time ? QStringLiteral("This report will show time entries for the current appraisal for a date range.  Enter the "
                              "date range for time entries you wish to display on this report.")
             : QStringLiteral("Enter the date range for expense entries you wish to display on this report."),
        this));
    auto *grid = new QGridLayout;
    int row = 0;
    for (const auto &[caption, name, variable, button] :
         {std::tuple{"Start Date", "txtStart", from_, "cmdStartCal"}, std::tuple{"End Date", "txtEnd", to_, "cmdEndCal"}}) {
        QLineEdit *box = dateBox(name, variable);
        grid->addWidget(caption ? practice::forms::caption(QString::fromLatin1(caption), box, this) : nullptr, row, 0);
        grid->addWidget(box, row, 1);
        QPushButton *cal = workspace::forms::pictureButton(QString::fromLatin1(button), QStringLiteral("calendar.bmp"),
                                                           QStyle::SP_FileDialogDetailedView,
                                                           QStringLiteral("Pick the date from a calendar"), this);
        cal->setAccessibleName(cal->toolTip());
        cal->setEnabled(workspace::binding::calendarAvailable());
        const QString var = variable;
        connect(cal, &QPushButton::clicked, this, [this, cal, box, var] {
            handled(cal, QStringLiteral("Click"), [this, box, var] {
                if (const std::optional<QDate> picked = workspace::binding::pickDate(session_)) {
                    session_.setVar(var, *picked);
                    box->setText(shown(*picked));
                }
            });
        });
        grid->addWidget(cal, row, 2);
        ++row;
    }
    layout->addLayout(grid);
    if (time) {
        nonBillable_ = workspace::forms::checkBox(QStringLiteral("chkNonBillable"),
                                                  QStringLiteral("Include Non-Billable Entries"), QString(), this);
        connect(nonBillable_, &QCheckBox::clicked, this,
                [this](bool on) { session_.setVar(QStringLiteral("cincnonbill"), on); });
        layout->addWidget(nonBillable_);
    }
    auto *buttons = new QHBoxLayout;
    auto *go = workspace::forms::button(QStringLiteral("cmdContinue"), QStringLiteral("Continue"), QString(), this);
    auto *close = workspace::forms::button(QStringLiteral("cmdClose"), QStringLiteral("Close"), QString(), this);
    go->setAutoDefault(false);
    close->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(go);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(go, &QPushButton::clicked, this, [this, go] { handled(go, QStringLiteral("Click"), [this] { run(); }); });
    connect(close, &QPushButton::clicked, this, &RangeDialog::reject);
}

RangeDialog::~RangeDialog()
{
    release();
}

QLineEdit *RangeDialog::dateBox(const char *name, const QString &variable)
{
    auto *box = workspace::forms::lineEdit(QString::fromLatin1(name), QString(), this);
    box->setText(shown(session_.var(variable).toDate()));
    fitText(box, shown(QDate(2000, 12, 28)) + QStringLiteral("00"));
    workspace::binding::showFocusColours(store::rows(session_), box);
    common::forms::holdFigure(box, common::forms::Figure::Date);
    // What is typed counts once it is a date; an emptied box bounds nothing.
    connect(box, &QLineEdit::editingFinished, this, [this, box, variable] {
        const std::optional<QDate> d = workspace::binding::takeTypedDate(box, session_.var(variable).toDate());
        if (d)
            session_.setVar(variable, *d);
        refused_ = !d;
    });
    return box;
}

void RangeDialog::run()
{
    commitFocused(this);
    if (QWidget *focused = focusWidget())
        if (auto *box = qobject_cast<QLineEdit *>(focused))
            emit box->editingFinished();
    // The report waits for a date just refused to be typed again; the box
    // shows the date in force, which a second press takes.
    if (refused_) {
        refused_ = false;
        return;
    }
    const QDate from = session_.var(from_).toDate();
    const QDate to = session_.var(to_).toDate();
    if (report_ == Report::Time)
        timeReport(session_, {from, to, session_.var(QStringLiteral("cincnonbill")).toBool()}, previewOptions);
    else
        expenseReport(session_, {from, to}, previewOptions);
    release();
    accept();
}

void RangeDialog::release()
{
    for (const QString &v : {from_, to_})
        session_.releaseVar(v);
    if (report_ == Report::Time)
        session_.releaseVar(QStringLiteral("cincnonbill"));
}

void RangeDialog::reject()
{
    release();
    QDialog::reject();
}

} // namespace practice::forms
