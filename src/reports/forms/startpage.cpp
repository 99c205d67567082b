#include "reports/forms/startpage.h"

#include "reports/forms/download.h"
#include "reports/forms/labels.h"
#include "reports/forms/reportformats.h"
#include "reports/forms/sidereports.h"
#include "reports/singleobject.h"

#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/services.h"
#include "common/forms/figurebox.h"
#include "common/tools.h"
#include "shell/errorhandler.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <utility>

namespace reports::forms {

using workspace::binding::handled;

namespace {

QString shown(const QDate &d)
{
    return d.isValid() ? QLocale().toString(d, workspace::binding::shortDateFormat()) : QString();
}

} // namespace

QLabel *label(const QString &text, QWidget *parent, QWidget *buddy)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    if (buddy) {
        l->setBuddy(buddy);
        buddy->setAccessibleName(text);
    }
    return l;
}

namespace {

// A read-only box wide enough for what it shows.
QLineEdit *display(const QString &name, const QString &value, QWidget *parent)
{
    auto *box = new QLineEdit(value, parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(value + QStringLiteral("00")) + 16);
    return box;
}

} // namespace

void runThenClose(QDialog &window, store::Rows &rows, bool &running, const std::function<void()> &run)
{
    struct Done {
        QDialog &window;
        store::Rows &rows;
        bool &running;
        ~Done()
        {
            rows.refreshAll();
            running = false;
            window.accept();
        }
    } done{window, rows, running};
    run();
}

ReportDate::ReportDate(store::Rows &rows, QWidget *parent, const QString &variable, const QString &name)
    : QObject(parent), rows_(rows), variable_(variable)
{
    box_ = workspace::forms::lineEdit(name, QString(), parent);
    box_->setText(shown(rows_.session().var(variable_).toDate()));
    box_->setMinimumWidth(box_->fontMetrics().horizontalAdvance(shown(QDate(2000, 12, 28)) + QStringLiteral("000")));
    workspace::binding::showFocusColours(rows_, box_);
    common::forms::holdFigure(box_, common::forms::Figure::Date);
    connect(box_, &QLineEdit::editingFinished, this, [this] {
        // What is not a date is not taken: the box shows the date in force again.
        if (const std::optional<QDate> d = workspace::binding::takeTypedDate(box_, rows_.session().var(variable_).toDate()))
            rows_.session().setVar(variable_, *d);
    });
    row_ = new QHBoxLayout;
    row_->addWidget(box_);
    QPushButton *calendar = workspace::forms::pictureButton(
        name == QLatin1String("txtReportDate") ? QStringLiteral("cmdCalendar") : QStringLiteral("cmdCalendar") + name.mid(3),
        QStringLiteral("calendar.bmp"), QStyle::SP_FileDialogDetailedView, QStringLiteral("Pick the date from a calendar"),
        parent);
    calendar->setAccessibleName(calendar->toolTip());
    calendar->setEnabled(workspace::binding::calendarAvailable());
    connect(calendar, &QPushButton::clicked, this, [this, calendar] { handled(calendar, QStringLiteral("Click"), [this] { pick(); }); });
    row_->addWidget(calendar);
    row_->addStretch();
}

void ReportDate::pick()
{
    // A calendar closed with Esc picks nothing: the report date stays.
    if (const std::optional<QDate> picked = workspace::binding::pickDate(rows_.session()); picked && picked->isValid()) {
        rows_.session().setVar(variable_, *picked);
        box_->setText(shown(*picked));
    }
}

void ReportDate::commit()
{
    if (box_->hasFocus())
        emit box_->editingFinished();
    // The box losing the focus as the window closes must not bring back a date the run released.
    disconnect(box_, &QLineEdit::editingFinished, this, nullptr);
}

StartPage::StartPage(store::Rows &rows, Variant variant, QWidget *parent)
    : QDialog(parent), rows_(rows), variant_(variant)
{
    const bool images = variant == Variant::Images;
    setObjectName(images ? QStringLiteral("startpage-with-images") : QStringLiteral("startpage-without-images"));
    setWindowTitle(images ? QStringLiteral("Report with images-Enter cover and end page numbers and report date")
                          : QStringLiteral("Report with no images-Enter cover and end page numbers and report date"));
    // Only the two buttons close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    store::Session &session = rows_.session();
    startPageValues(session);

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    QLineEdit *before = pagesBox("txtStartPage", QStringLiteral("startpn"));
    QLineEdit *after = pagesBox("txtEndPage", QStringLiteral("endpn"));
    grid->addWidget(label(QStringLiteral("Enter # of pages you are inserting before the report"), this, before), 0, 0);
    grid->addWidget(before, 0, 1);
    grid->addWidget(label(QStringLiteral("Enter # of pages you are inserting after the report"), this, after), 1, 0);
    grid->addWidget(after, 1, 1);

    date_ = new ReportDate(rows_, this);
    grid->addWidget(label(QStringLiteral("Enter date for report"), this, date_->box()), 2, 0);
    QHBoxLayout *dateRow = date_->row();
    grid->addLayout(dateRow, 2, 1);
    layout->addLayout(grid);

    for (const char *text :
         {"If you are inserting numbered cover pages and end pages that you have created in your word processor, you can "
          "enter the number of pages you are inserting before and after the report.",
          "For example, if you are inserting a cover page and table of contents and want the Tavrell report to start with "
          "page 3, you would enter 2 in the # of pages you are inserting before the report.",
          "The Tavrell report will start with page 3, and 2 will be added to the total number of pages.  This allows you "
          "to keep sequential page numbers throughout the report including your own pages from your word processor.",
          "If you are not inserting any numbered cover or end pages, leave these as zero. ",
          "You may also enter a report date that will print on the top of each page of the report. The default is "
          "today's date, but if you want the report to use another date, enter any valid date in the date field above."})
        layout->addWidget(label(QString::fromLatin1(text), this));

    layout->addWidget(label(QStringLiteral("'This appraisal was last quality checked on the date shown below.  If you have "
                                           "made any changes since the last quality check it is recommended to perform "
                                           "the quality check again from the quality check tab before you print the "
                                           "final report.'"),
                            this));
    auto *checked = new QHBoxLayout;
    const platform::dbf::Cursor &customer = session.area(QStringLiteral("customer"));
    const platform::dbf::Value last = customer.atRow() ? customer.value("last_ver") : platform::dbf::Value();
    const bool never = last.isNull() || !last.toDateTime().toQDateTime().isValid();
    QLineEdit *when = display(QStringLiteral("txtLastCheck"),
                              never ? QString() : QLocale().toString(last.toDateTime().toQDateTime(), QLocale::ShortFormat), this);
    QLineEdit *none = display(QStringLiteral("txtNever"), QStringLiteral("Never"), this);
    when->setVisible(!never);
    none->setVisible(never);
    checked->addWidget(label(QStringLiteral("Last Quality Check On:"), this, never ? none : when));
    checked->addWidget(when);
    checked->addWidget(none);
    checked->addStretch();
    layout->addLayout(checked);

    auto *buttons = new QGridLayout;
    ok_ = workspace::forms::button(QStringLiteral("cmdOK"), QStringLiteral("OK"), QString(), this);
    cancel_ = workspace::forms::button(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), QString(), this);
    ok_->setDefault(true);
    ok_->setAutoDefault(true);
    cancel_->setAutoDefault(false);
    buttons->addWidget(label(QStringLiteral("Click OK to continue and preview appraisal report--->>>"), this), 0, 0);
    buttons->addWidget(ok_, 0, 1);
    buttons->addWidget(label(QStringLiteral("Click Cancel to not preview the appraisal report--->>>"), this), 1, 0);
    buttons->addWidget(cancel_, 1, 1);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, [this] { handled(ok_, QStringLiteral("Click"), [this] { ok(); }); });
    connect(cancel_, &QPushButton::clicked, this, &StartPage::reject);

    before->setFocus();
    adjustSize();
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QLineEdit *StartPage::pagesBox(const char *name, const QString &variable)
{
    auto *box = workspace::forms::lineEdit(QString::fromLatin1(name), QString(), this);
    box->setValidator(new QIntValidator(0, 999, box));
    box->setMaxLength(3);
    box->setText(QStringLiteral("0"));
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    workspace::binding::showFocusColours(rows_, box);
    common::forms::holdFigure(box, common::forms::Figure::Number);
    connect(box, &QLineEdit::textChanged, this,
            [this, variable](const QString &text) { rows_.session().setVar(variable, text.toInt()); });
    return box;
}

void StartPage::ok()
{
    if (running_)
        return;
    date_->commit();
    running_ = true;
    ok_->setEnabled(false);
    cancel_->setEnabled(false);
    runThenClose(*this, rows_, running_, [&] {
        runAppraisalReport(rows_.session(), variant_, output_);
    });
}

void StartPage::reject()
{
    // Esc and the close of a window manager are Cancel, but not while the report runs.
    if (running_)
        return;
    cancelStartPage(rows_.session());
    rows_.moved(QStringLiteral("object"));
    QDialog::reject();
}

namespace {
ReportOutput &toolOutput()
{
    static ReportOutput output;
    return output;
}
} // namespace

ReportOutput reportOutput()
{
    return toolOutput();
}

ReportOutput setReportOutput(const ReportOutput &output)
{
    return std::exchange(toolOutput(), output);
}

void reporttorun(store::Rows &rows, Variant variant, QWidget *parent)
{
    entryTotals(rows.session(), variant);
    {
        StartPage page(rows, variant, parent);
        page.setOutput(toolOutput());
        page.exec();
    }
    endEntry(rows.session(), variant);
    rows.refreshAll();
}

void registerReportTools(store::Session &session)
{
    store::Session *s = &session;
    common::registerTool(QStringLiteral("reporttorun"),
                         [s] { reporttorun(store::rows(*s), Variant::Images, QApplication::activeWindow()); });
    common::registerTool(QStringLiteral("reporttorun-noimages"),
                         [s] { reporttorun(store::rows(*s), Variant::NoImages, QApplication::activeWindow()); });
    registerSideReportTools(session);
    registerLabelTools(session);
    registerFormatTools(session);
    registerDownloadTool(session);
}

void registerSingleObjectTool(store::Session &session)
{
    store::Session *s = &session;
    common::registerTool(QStringLiteral("singleobject"), [s] { runSingleObject(*s, reportOutput()); });
}

} // namespace reports::forms
