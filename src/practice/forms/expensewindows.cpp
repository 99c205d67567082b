#include "practice/forms/expensewindows.h"

#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/services.h"
#include "objtools/arearows.h"
#include "objtools/forms/areamodel.h"
#include "objtools/forms/delconfirm.h"
#include "practice/forms/boxes.h"
#include "practice/forms/widgets.h"
#include "practice/timebook.h"
#include "shell/helpers/forms/helptopic.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace practice::forms {

using namespace workspace::binding;
using Button = RecordBook::Button;

namespace {

struct ButtonSpec {
    Button button;
    const char *name;
    const char *caption;
};

const ButtonSpec kButtons[] = {
    {Button::First, "cmdFirst", "First"}, {Button::Previous, "cmdPrev", "Previous"}, {Button::Next, "cmdNext", "Next"},
    {Button::Last, "cmdLast", "Last"},    {Button::Find, "cmdFind", "Find"},         {Button::Add, "cmdAdd", "Add"},
    {Button::Edit, "cmdEdit", "Edit"},    {Button::Delete, "cmdDelete", "Delete"},   {Button::Close, "cmdClose", "Close"},
};

// The codes and descriptions of a code table, as its live rows stand.
Choices codeChoices(store::Rows &rows, const QString &alias, const char *code)
{
    Choices out;
    if (!rows.isOpen(alias))
        return out;
    platform::dbf::Table &t = rows.area(alias).table();
    for (uint32_t r : objtools::liveRows(t))
        out.emplace_back(t.value(r, code).toString().trimmed(), t.value(r, "desc").toString().trimmed());
    std::stable_sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    return out;
}

} // namespace

RecordWindow::RecordWindow(store::Rows &rows, RecordBook book, Confirmation confirmation, QWidget *parent)
    : QDialog(parent), rows_(rows), book_(std::move(book)), confirmation_(std::move(confirmation))
{
    withoutCloseBox(this);
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(&rows, &store::Rows::positionChanged, this, [this](const QString &a) {
        if (a == book_.alias())
            refresh();
    });
}

QLayout *RecordWindow::buttonBar()
{
    auto *bar = new QHBoxLayout;
    for (const ButtonSpec &b : kButtons) {
        QPushButton *button = workspace::forms::button(QString::fromLatin1(b.name), QString::fromUtf8(b.caption), QString(), this);
        button->setAutoDefault(false);
        const Button which = b.button;
        connect(button, &QPushButton::clicked, this,
                [this, button, which] { handled(button, QStringLiteral("Click"), [this, which] { act(which); }); });
        buttons_[which] = button;
        bar->addWidget(button);
    }
    return bar;
}

void RecordWindow::refresh()
{
    for (auto &[which, button] : buttons_)
        button->setEnabled(book_.enabled(which));
    if (QPushButton *edit = buttons_[Button::Edit])
        edit->setText(book_.editCaption());
}

void RecordWindow::act(Button button)
{
    switch (button) {
    case Button::First: book_.first(); break;
    case Button::Previous: book_.previous(); break;
    case Button::Next: book_.next(); break;
    case Button::Last: book_.last(); break;
    case Button::Find:
        commitFocused(this);
        browseList(rows_, book_.alias(), this);
        break;
    case Button::Add: {
        commitFocused(this);
        book_.add();
        break;
    }
    case Button::Edit:
        commitFocused(this);
        book_.editOrSave();
        break;
    case Button::Delete: {
        objtools::forms::ConfirmDeleteDialog dialog(confirmation_.name, confirmation_.caption, confirmation_.question,
                                                    [this] { book_.remove(); }, this);
        dialog.exec();
        break;
    }
    case Button::Close:
        commitFocused(this);
        QDialog::reject();
        return;
    }
    rows_.refreshAll();
    refresh();
}

void RecordWindow::reject()
{
    if (book_.enabled(Button::Close))
        act(Button::Close);
}

void RecordWindow::closeEvent(QCloseEvent *event)
{
    if (event->spontaneous() && !book_.enabled(Button::Close)) {
        event->ignore();
        return;
    }
    commitFocused(this);
    event->accept();
}

bool RecordWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        reloadLists();
    return QDialog::event(event);
}

// ---------------------------------------------------------------- expense

ExpenseWindow::ExpenseWindow(store::Rows &rows, QWidget *parent)
    : RecordWindow(rows, expenseBook(rows),
                   {QStringLiteral("delconfirmexpense"), QStringLiteral("Delete Expense Confirmation"),
                    QStringLiteral("Are you sure you want to delete this expense?")},
                   parent)
{
    setObjectName(QStringLiteral("expense"));
    setWindowTitle(QStringLiteral("Expense Entry"));
    new shell::helpers::forms::HelpTopic(rows.session(), this, 5100);
    const QString alias = QStringLiteral("expense");
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(workspace::forms::heading(QStringLiteral("Expense Entry"), this));
    // Two columns of boxes, each with rows of its own height.
    auto *columns = new QHBoxLayout;
    outer->addLayout(columns);
    auto *grid = new QGridLayout;
    columns->addLayout(grid);
    int row = 0;
    auto place = [&](const QString &label, QWidget *box) {
        grid->addWidget(caption(label, box, this), row, 0, Qt::AlignTop);
        grid->addWidget(box, row, 1);
        ++row;
    };
    auto text = [&](const char *name, const std::string &field, const char *tip, int chars) {
        auto *box = workspace::forms::lineEdit(QString::fromLatin1(name), tip ? QString::fromUtf8(tip) : QString(), this);
        bindText(rows, box, alias, field);
        fitChars(box, chars);
        return box;
    };
    auto *id = workspace::forms::lineEdit(QStringLiteral("txtExpenseid"),
                                          QStringLiteral("Enter your user defined Expense Identifier"), this);
    bindNumberShown(rows, id, alias, "expenseid");
    fitChars(id, 10);
    place(QStringLiteral("Expense Id"), id);
    place(QStringLiteral("Employee Id"), text("txtEmployeeid", "employeeid", "Enter the Employee ID if applicable", 15));
    category_ = new PickList(rows, QStringLiteral("cboCategory"), alias, "categoryid", this);
    category_->setToolTip(QStringLiteral("Select the expense catgory from the list"));
    place(QStringLiteral("Category"), category_);
    type_ = new PickList(rows, QStringLiteral("cboType"), alias, "expenstype", this);
    type_->setToolTip(QStringLiteral("Select the expense type from the list"));
    place(QStringLiteral("Expense Type"), type_);
    place(QStringLiteral("Purpose"), text("txtPurpose", "purposeexp", nullptr, 50));
    auto *amount = workspace::forms::lineEdit(QStringLiteral("txtAmount"), QStringLiteral("Enter the amount spent"), this);
    bindAmount(rows, amount, alias, "amtspent");
    fitText(amount, QStringLiteral("$922,337,203,685,477.58"));
    place(QStringLiteral("Amount"), amount);
    grid->setRowStretch(row, 1);
    grid = new QGridLayout;
    columns->addLayout(grid);
    row = 0;
    auto *description = workspace::forms::memoBox(QStringLiteral("edtDescription"),
                                                  QStringLiteral("Enter a description of this expense"), this);
    bindMemo(rows, description, alias, "descexpens");
    description->setMinimumHeight(description->fontMetrics().lineSpacing() * 3);
    place(QStringLiteral("Description"), description);
    auto date = [&](const char *name, const std::string &field, const char *tip) {
        auto *box = workspace::forms::lineEdit(QString::fromLatin1(name), QString::fromUtf8(tip), this);
        bindDate(rows, box, alias, field);
        fitChars(box, 12);
        return box;
    };
    place(QStringLiteral("Date Purchased"), date("txtDatepurch", "datepurch", "Enter the date of this expense"));
    place(QStringLiteral("Date Submitted"),
          date("txtDatesubmit", "datesubmit", "Enter the date the expense was submitted for reimbursement"));
    auto *advance = workspace::forms::lineEdit(QStringLiteral("txtAdvamount"), QStringLiteral("Enter any advance amount"), this);
    bindAmount(rows, advance, alias, "advamount");
    fitText(advance, QStringLiteral("$922,337,203,685,477.58"));
    place(QStringLiteral("Advance Amt"), advance);
    place(QStringLiteral("Payment Method"),
          text("txtPymtmethod", "pymtmethod", "Enter the payment method (check, cash, credit card, etc.)", 15));
    appraisal_ = new PickList(rows, QStringLiteral("cboAppraisal"), alias, "app_id", this);
    appraisal_->setCaseBlind(true);
    place(QStringLiteral("Appraisal ID"), appraisal_);
    grid->setRowStretch(row, 1);

    auto *bar = new QHBoxLayout;
    bar->addLayout(buttonBar());
    auto *browse = workspace::forms::button(QStringLiteral("cmdBrowse"), QStringLiteral("Browse"), QString(), this);
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, [this, browse] {
        handled(browse, QStringLiteral("Click"), [this] {
            commitFocused(this);
            expgrid(rows_, this);
            refresh();
        });
    });
    bar->addWidget(browse);
    outer->addLayout(bar);
    auto *help = new workspace::forms::LinkLabel(QStringLiteral("lblHelp"), QStringLiteral("What is Expense entry?"), this);
    help->setEnabled(helpAvailable());
    connect(help, &workspace::forms::LinkLabel::clicked, this, [this, help] {
        handled(help, QStringLiteral("Click"), [this] { shell::helpers::forms::openHelp(rows_.session(), 5100); });
    });
    outer->addWidget(help);
    reloadLists();
    refresh();
}

void ExpenseWindow::reloadLists()
{
    category_->setChoices(codeChoices(rows_, QStringLiteral("expcat"), "categoryid"));
    type_->setChoices(codeChoices(rows_, QStringLiteral("exptype"), "expenstype"));
    Choices appraisals;
    for (const store::CatalogueRow &r : appraisalList(rows_.session(), false))
        appraisals.emplace_back(r.name, r.descript);
    appraisal_->setChoices(appraisals);
}

// ---------------------------------------------------------------- codes

CodeWindow::CodeWindow(store::Rows &rows, Kind kind, QWidget *parent)
    : RecordWindow(rows, kind == Kind::Category ? categoryBook(rows) : typeBook(rows),
                   kind == Kind::Category
                       ? Confirmation{QStringLiteral("delconfirmexpcat"), QStringLiteral("Delete Expense Category Confirmation"),
                                      QStringLiteral("Are you sure you want to delete this expense category?")}
                       : Confirmation{QStringLiteral("delconfirmexptype"), QStringLiteral("Delete Expense Type Confirmation"),
                                      QStringLiteral("Are you sure you want to delete this expense type?")},
                   parent)
{
    const bool category = kind == Kind::Category;
    const QString alias = category ? QStringLiteral("expcat") : QStringLiteral("exptype");
    setObjectName(alias);
    const QString title = category ? QStringLiteral("Expense Category Maintenance") : QStringLiteral("Expense Type Maintanance");
    setWindowTitle(title);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(workspace::forms::heading(title, this));
    auto *grid = new QGridLayout;
    auto *code = workspace::forms::lineEdit(category ? QStringLiteral("txtCategoryid") : QStringLiteral("txtExpenstype"),
                                            QString(), this);
    bindText(rows, code, alias, category ? "categoryid" : "expenstype");
    fitChars(code, category ? 15 : 20);
    grid->addWidget(caption(category ? QStringLiteral("Category ID") : QStringLiteral("Expense Type:"), code, this), 0, 0);
    grid->addWidget(code, 0, 1);
    auto *desc = workspace::forms::memoBox(QStringLiteral("edtDesc"), QString(), this);
    bindMemo(rows, desc, alias, "desc");
    grid->addWidget(caption(category ? QStringLiteral("Description") : QStringLiteral("Description:"), desc, this), 1, 0,
                    Qt::AlignTop);
    grid->addWidget(desc, 1, 1);
    outer->addLayout(grid);
    outer->addLayout(buttonBar());
    refresh();
}

// ---------------------------------------------------------------- lists

void expgrid(store::Rows &rows, QWidget *parent)
{
    QDialog window(parent);
    window.setObjectName(QStringLiteral("expgrid"));
    window.setWindowTitle(QStringLiteral("Browse Expenses"));
    withoutCloseBox(&window);
    window.resize(1000, 460);
    auto *layout = new QVBoxLayout(&window);
    using objtools::forms::textColumn;
    auto right = [](objtools::forms::GridColumn c) {
        c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        return c;
    };
    auto *model = new objtools::forms::AreaModel(
        rows, QStringLiteral("expense"),
        {right(textColumn(QStringLiteral("Expense ID"), "expenseid")),
         textColumn(QStringLiteral("Employee ID"), "employeeid", 0, true),
         textColumn(QStringLiteral("Appraisal ID"), "app_id", 0, true),
         textColumn(QStringLiteral("Category"), "categoryid", 0, true),
         textColumn(QStringLiteral("Expense Type"), "expenstype", 0, true),
         textColumn(QStringLiteral("Purpose"), "purposeexp", 0, true),
         objtools::forms::moneyColumn(QStringLiteral("Amount"), "amtspent", true),
         textColumn(QStringLiteral("Description"), "descexpens", 0, true),
         textColumn(QStringLiteral("Date"), "datepurch", 0, true),
         textColumn(QStringLiteral("Date Submitted"), "datesubmit", 0, true),
         objtools::forms::moneyColumn(QStringLiteral("Advance Amt"), "advamount", true),
         textColumn(QStringLiteral("Payment Method"), "pymtmethod", 0, true)},
        [&rows] { return objtools::visibleRows(rows.area(QStringLiteral("expense"))); }, &window);
    // Two panes over one list, divided by a split bar; each scrolls on its own.
    auto *split = new QSplitter(Qt::Horizontal, &window);
    split->setObjectName(QStringLiteral("splGrid"));
    for (const char *name : {"grdExpenseLeft", "grdExpense"}) {
        auto *grid = new QTableView(split);
        grid->setObjectName(QString::fromLatin1(name));
        grid->setAccessibleName(QStringLiteral("Expenses"));
        grid->setShowGrid(true);
        objtools::forms::followArea(grid, model);
        grid->resizeColumnsToContents();
        split->addWidget(grid);
    }
    split->setSizes({260, 740});
    layout->addWidget(split);
    auto *close = workspace::forms::button(QStringLiteral("cmdClose"), QStringLiteral("Close"), QString(), &window);
    close->setAutoDefault(false);
    QObject::connect(close, &QPushButton::clicked, &window, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    window.exec();
    rows.moved(QStringLiteral("expense"));
}

void browseList(store::Rows &rows, const QString &alias, QWidget *parent)
{
    QDialog window(parent);
    window.setObjectName(QStringLiteral("browselist"));
    window.setWindowTitle(QStringLiteral("Press ESC to close"));
    window.resize(720, 400);
    auto *layout = new QVBoxLayout(&window);
    auto *grid = new QTableView(&window);
    grid->setObjectName(QStringLiteral("grdBrowse"));
    grid->setAccessibleName(window.windowTitle());
    std::vector<objtools::forms::GridColumn> columns;
    const auto &st = rows.area(alias).table().structure();
    for (int i = 0; i < st.count(); ++i)
        columns.push_back(objtools::forms::rawColumn(st.field(i), false));
    auto *model = new objtools::forms::AreaModel(rows, alias, columns, [&rows, alias] { return objtools::visibleRows(rows.area(alias)); },
                                                 &window);
    model->setReadOnly(true);
    objtools::forms::followArea(grid, model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->resizeColumnsToContents();
    layout->addWidget(grid);
    window.exec();
    rows.moved(alias);
}

} // namespace practice::forms
