#include "practice/forms/timewindows.h"

#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/services.h"
#include "common/messages.h"
#include "objtools/arearows.h"
#include "objtools/browsecolumns.h"
#include "objtools/forms/areamodel.h"
#include "objtools/forms/delconfirm.h"
#include "practice/forms/boxes.h"
#include "practice/forms/widgets.h"
#include "shell/helpers/forms/helptopic.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace practice::forms {

using namespace workspace::binding;
using Button = TimeBook::Button;

namespace {

const char *kTime = "time";

struct ButtonSpec {
    Button button;
    const char *name;
    const char *caption;
    const char *tip;
};

const ButtonSpec kButtons[] = {
    {Button::First, "cmdFirst", "First", "Click here to display the first entry"},
    {Button::Last, "cmdLast", "Last", "Click here to display the last entry"},
    {Button::Next, "cmdNext", "Next", "Click here to display the next entry"},
    {Button::Previous, "cmdPrev", "Previous", "Click here to display the previous entry"},
    {Button::AddNew, "cmdAdd", "Add New", "Click here to add a new time entry"},
    {Button::Save, "cmdSave", "Save", "Click here to save any changes or a new time entry"},
    {Button::Edit, "cmdEdit", "Edit", "Click here to edit this time entry"},
    {Button::Delete, "cmdDelete", "Delete", "Click here to delete this time entry"},
    {Button::Browse, "cmdBrowse", "Browse", "Click here to display a list of time entries"},
    {Button::Close, "cmdClose", "Close", "Click here to close this screen"},
};

Choices appraisalChoices(const std::vector<store::CatalogueRow> &rows)
{
    Choices out;
    for (const store::CatalogueRow &r : rows)
        out.emplace_back(r.name, r.descript);
    return out;
}

} // namespace

TimeWindow::TimeWindow(store::Rows &rows, std::optional<Decimal> measured, QWidget *parent)
    : QDialog(parent), rows_(rows), book_(rows, measured)
{
    const bool timed = book_.timed();
    setObjectName(timed ? QStringLiteral("time_from_timer") : QStringLiteral("time"));
    setWindowTitle(QStringLiteral("Time Entry"));
    if (timed) {
        setModal(true);
    } else {
        withoutCloseBox(this);
        setWindowFlag(Qt::Window);
        setAttribute(Qt::WA_DeleteOnClose);
    }
    new shell::helpers::forms::HelpTopic(rows.session(), this, 5000);

    auto *outer = new QVBoxLayout(this);
    outer->addWidget(workspace::forms::heading(QStringLiteral("Time Entry"), this));
    auto *grid = new QGridLayout;
    outer->addLayout(grid);
    int row = 0;
    auto place = [&](const QString &label, QWidget *box, QWidget *beside = nullptr) {
        grid->addWidget(caption(label, box, this), row, 0, Qt::AlignTop);
        grid->addWidget(box, row, 1);
        if (beside)
            grid->addWidget(beside, row, 2);
        ++row;
    };

    auto *id = workspace::forms::lineEdit(QStringLiteral("txtId"), QStringLiteral("Entry ID-Assigned automatically"), this);
    bindNumberShown(rows, id, kTime, "id");
    fitChars(id, 10);
    place(QStringLiteral("Entry ID:"), id);

    appraisal_ = new PickList(rows, QStringLiteral("cboAppraisal"), kTime, "app_id", this);
    appraisal_->setToolTip(QStringLiteral("Select the appraisal to assign this time entry to"));
    appraisal_->setCaseBlind(true);
    appraisal_->setChoices(appraisalChoices(book_.appraisals()));
    appraisal_->picked = [this](const QString &name) {
        book_.appraisalPicked(name);
        refresh();
    };
    place(QStringLiteral("Appraisal ID:"), appraisal_);

    auto *date = workspace::forms::lineEdit(QStringLiteral("txtDate"), QStringLiteral("Enter the date of this time entry"), this);
    bindDate(rows, date, kTime, "date");
    fitChars(date, 12);
    QPushButton *calendar = calendarButton(rows, QStringLiteral("cmdGetDate"), kTime, "date", this);
    calendar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    place(QStringLiteral("Date:"), date, calendar);

    auto *desc = workspace::forms::memoBox(QStringLiteral("edtDesc"), QStringLiteral("Enter a description of this time entry"),
                                           this);
    bindMemo(rows, desc, kTime, "desc");
    limitText(desc, 200);
    desc->setMinimumHeight(desc->fontMetrics().lineSpacing() * 4);
    fitChars(desc, 40);
    description_ = desc;
    place(QStringLiteral("Description:"), desc, new QLabel(QStringLiteral("(200 characters max.)"), this));

    auto *hours = workspace::forms::lineEdit(QStringLiteral("txtHours"), QStringLiteral("Enter the number of hours"), this);
    bindNumber(rows, hours, kTime, "hours", 4)->afterWrite = [this] { refresh(); };
    fitChars(hours, 10);
    place(QStringLiteral("Hours:"), hours);

    auto *rate = workspace::forms::lineEdit(QStringLiteral("txtRate"), QStringLiteral("Enter the hourly rate for this time entry"),
                                            this);
    bindNumber(rows, rate, kTime, "rate", 4)->afterWrite = [this] {
        book_.rateTyped();
        refresh();
    };
    // A rate copied from a client's quote may be larger than one typed here.
    fitChars(rate, 14);
    place(QStringLiteral("Rate:"), rate);

    extended_ = workspace::forms::lineEdit(QStringLiteral("txtExtended"),
                                           QStringLiteral("This is the extended amount for this time entry"), this);
    extended_->setReadOnly(true);
    extended_->setAlignment(Qt::AlignRight);
    fitText(extended_, QStringLiteral("$999,999,999,999.99"));
    place(QStringLiteral("Extended:"), extended_);

    auto *billable = workspace::forms::checkBox(QStringLiteral("chkBillable"), QStringLiteral("Billable"), QString(), this);
    bindCheck(rows, billable, kTime, "billable");
    grid->addWidget(billable, row++, 1);

    auto *bar = new QHBoxLayout;
    for (const ButtonSpec &b : kButtons) {
        const QString text = b.button == Button::Previous && timed ? QStringLiteral("Prev") : QString::fromUtf8(b.caption);
        QPushButton *button = workspace::forms::button(QString::fromLatin1(b.name), text, QString::fromUtf8(b.tip), this);
        button->setAutoDefault(false);
        const Button which = b.button;
        connect(button, &QPushButton::clicked, this,
                [this, button, which] { handled(button, QStringLiteral("Click"), [this, which] { act(which); }); });
        buttons_[which] = button;
        bar->addWidget(button);
    }
    outer->addLayout(bar);
    auto *help = new workspace::forms::LinkLabel(QStringLiteral("lblHelp"), QStringLiteral("What is Time Entry?"), this);
    help->setEnabled(helpAvailable());
    connect(help, &workspace::forms::LinkLabel::clicked, this, [this, help] {
        handled(help, QStringLiteral("Click"), [this] { shell::helpers::forms::openHelp(rows_.session(), 5000); });
    });
    outer->addWidget(help);

    connect(&rows, &store::Rows::positionChanged, this, [this](const QString &a) {
        if (a == QLatin1String(kTime))
            refresh();
    });
    refresh();
    if (timed)
        description_->setFocus();
    else
        appraisal_->setFocus();
}

TimeWindow::~TimeWindow() = default;

void TimeWindow::refresh()
{
    for (auto &[which, button] : buttons_)
        button->setEnabled(book_.enabled(which));
    // The end position shows every box empty.
    const bool atRow = rows_.atRow(QString::fromLatin1(kTime));
    extended_->setText(atRow ? objtools::moneyText(book_.extended()) : QString());
}

void TimeWindow::act(Button button)
{
    switch (button) {
    case Button::First: book_.first(); break;
    case Button::Last: book_.last(); break;
    case Button::Next: book_.next(); break;
    case Button::Previous: book_.previous(); break;
    case Button::AddNew:
        commitFocused(this);
        book_.addNew();
        if (book_.timed()) {
            description_->setFocus();
            common::info(QStringLiteral("New Time Entry"),
                         QStringLiteral("New Time entry created.  Please enter Description and save"));
        } else {
            appraisal_->setFocus();
        }
        break;
    case Button::Save:
        commitFocused(this);
        book_.save();
        refresh();
        buttons_[Button::AddNew]->setFocus();
        break;
    case Button::Edit:
        book_.edit();
        refresh();
        appraisal_->setFocus();
        break;
    case Button::Delete:
        delconfirm1([this] { book_.remove(); }, this);
        break;
    case Button::Browse:
        commitFocused(this);
        gridtime(rows_, this);
        break;
    case Button::Close:
        commitFocused(this);
        QDialog::reject();
        return;
    }
    rows_.refreshAll();
    refresh();
}

void TimeWindow::reject()
{
    if (book_.timed() || book_.enabled(Button::Close))
        act(Button::Close);
}

void TimeWindow::closeEvent(QCloseEvent *event)
{
    // No close box: a close from the window manager while an entry is being
    // edited waits for "Save"; the program closing its windows always closes it.
    if (!book_.timed() && event->spontaneous() && !book_.enabled(Button::Close)) {
        event->ignore();
        return;
    }
    commitFocused(this);
    event->accept();
}

// ---------------------------------------------------------------- the list

void gridtime(store::Rows &rows, QWidget *parent)
{
    QDialog window(parent);
    window.setObjectName(QStringLiteral("gridtime"));
    window.setWindowTitle(QStringLiteral("Browse Time Entries"));
    window.resize(760, 420);
    auto *layout = new QVBoxLayout(&window);
    auto *grid = new QTableView(&window);
    grid->setObjectName(QStringLiteral("grdTime"));
    grid->setAccessibleName(QStringLiteral("Time entries"));
    objtools::forms::GridColumn id = objtools::forms::textColumn(QStringLiteral("Entry ID"), "id");
    id.alignment = Qt::AlignRight | Qt::AlignVCenter;
    objtools::forms::GridColumn hours = objtools::forms::textColumn(QStringLiteral("Hours"), "hours", 0, true);
    hours.alignment = id.alignment;
    auto *model = new objtools::forms::AreaModel(
        rows, QString::fromLatin1(kTime),
        {id, objtools::forms::textColumn(QStringLiteral("Apprraisal ID"), "app_id", 0, true),
         objtools::forms::textColumn(QStringLiteral("Desc"), "desc", 0, true),
         objtools::forms::textColumn(QStringLiteral("Date"), "date", 0, true), hours,
         objtools::forms::moneyColumn(QStringLiteral("Rate"), "rate", true)},
        [&rows] { return objtools::visibleRows(rows.area(QString::fromLatin1(kTime))); }, &window);
    objtools::forms::followArea(grid, model);
    grid->resizeColumnsToContents();
    grid->setColumnWidth(2, std::max(grid->columnWidth(2), 240));
    layout->addWidget(grid);
    auto *close = workspace::forms::button(QStringLiteral("cmdClose"), QStringLiteral("Close"), QString(), &window);
    close->setAutoDefault(false);
    QObject::connect(close, &QPushButton::clicked, &window, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    window.exec();
    rows.moved(QString::fromLatin1(kTime));
}

void delconfirm1(const std::function<void()> &yes, QWidget *parent)
{
    objtools::forms::ConfirmDeleteDialog dialog(QStringLiteral("delconfirm1"), QStringLiteral("Delete Time Entry Confirmation"),
                                                QStringLiteral("Are you sure you want to delete this time entry?"), yes,
                                                parent);
    dialog.exec();
}

// ---------------------------------------------------------------- stopwatch

TimerWindow::TimerWindow(store::Rows &rows, QWidget *parent) : QDialog(parent), rows_(rows)
{
    setObjectName(QStringLiteral("timer"));
    setWindowTitle(QStringLiteral("Timer"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    display_ = new QLabel(this);
    display_->setObjectName(QStringLiteral("lblStopwatch"));
    display_->setAccessibleName(QStringLiteral("Time measured"));
    QFont big = display_->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    display_->setFont(big);
    display_->setAlignment(Qt::AlignCenter);
    display_->setMinimumWidth(display_->fontMetrics().horizontalAdvance(QStringLiteral("0000:00:00")) + 16);
    layout->addWidget(display_);
    layout->addWidget(workspace::forms::note(QStringLiteral("Click Start to start and stop the timer.  To reset the timer to "
                                                            "zero, click Reset.  Minimize to move out of the way."),
                                             this));
    auto *buttons = new QHBoxLayout;
    startStop_ = workspace::forms::button(QStringLiteral("cmdStartStop"), QStringLiteral("&Start"), QString(), this);
    auto *reset = workspace::forms::button(QStringLiteral("cmdReset"), QStringLiteral("&Reset"), QString(), this);
    entry_ = workspace::forms::button(QStringLiteral("cmdEntry"), QStringLiteral("Create Time Entry"), QString(), this);
    // The window is sized when it opens, before the entry button is offered:
    // its room is kept from the start, so its caption shows whole.
    QSizePolicy keepRoom = entry_->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    entry_->setSizePolicy(keepRoom);
    for (QPushButton *b : {startStop_, reset, entry_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    tick_ = new QTimer(this);
    tick_->setInterval(250);
    // The clock measures; the timer only redraws what it says.
    connect(tick_, &QTimer::timeout, this, [this] { display_->setText(watch_.display()); });
    connect(startStop_, &QPushButton::clicked, this, [this] {
        handled(startStop_, QStringLiteral("Click"), [this] {
            watch_.startStop();
            refresh();
        });
    });
    connect(reset, &QPushButton::clicked, this, [this, reset] {
        handled(reset, QStringLiteral("Click"), [this] {
            watch_.reset();
            refresh();
        });
    });
    connect(entry_, &QPushButton::clicked, this,
            [this] { handled(entry_, QStringLiteral("Click"), [this] { createEntry(); }); });
    refresh();
}

void TimerWindow::refresh()
{
    startStop_->setText(QLatin1Char('&') + watch_.startStopCaption());
    entry_->setVisible(watch_.entryOffered());
    display_->setText(watch_.display());
    if (watch_.state() == Stopwatch::State::Running)
        tick_->start();
    else
        tick_->stop();
}

void TimerWindow::createEntry()
{
    const Decimal hours = timedHours(watch_.elapsedSeconds());
    store::Session &session = rows_.session();
    const int64_t halves = hours.rescaled(2).units() / 50;
    session.setVar(QStringLiteral("_duration"), QVariant::fromValue(hours));
    session.setVar(QStringLiteral("_hours"), qlonglong(halves / 2));
    session.setVar(QStringLiteral("_minutes"), halves % 2 ? 0.5 : 0.0);
    TimeWindow entry(rows_, hours, this);
    entry.exec();
    refresh();
}

} // namespace practice::forms
