#include "reports/forms/sidereports.h"

#include "binding/forms/controls.h"
#include "binding/services.h"
#include "common/tools.h"
#include "reports/forms/startpage.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace reports::forms {

using platform::dbf::Cursor;
using workspace::binding::handled;

namespace {

void showToolbar()
{
    if (common::hasTool(QStringLiteral("toolbar")))
        common::runTool(QStringLiteral("toolbar"));
}

QPushButton *pushButton(const char *name, const QString &caption, QWidget *parent)
{
    return workspace::forms::button(QString::fromLatin1(name), caption, QString(), parent);
}

} // namespace

SideStartPage::SideStartPage(store::Rows &rows, Kind kind, QWidget *parent) : QDialog(parent), rows_(rows), kind_(kind)
{
    const bool working = kind == Kind::WorkingCopy;
    setObjectName(working ? QStringLiteral("startpage") : QStringLiteral("startpagesummary"));
    setWindowTitle(working ? QStringLiteral("Print working copy of body of report") : QStringLiteral("Object Summary Report"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    sideReportValues(rows_.session());

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    date_ = new ReportDate(rows_, this);
    grid->addWidget(label(QStringLiteral("Enter date for report"), this, date_->box()), 0, 0);
    grid->addLayout(date_->row(), 0, 1);
    layout->addLayout(grid);
    if (working)
        layout->addWidget(label(QStringLiteral("'This will print a working copy of the body of the apprasial report.  This "
                                               "is designed to be used as a worksheet and not a final appraisal report."),
                                this));
    auto *buttons = new QGridLayout;
    ok_ = pushButton("cmdOK", QStringLiteral("OK"), this);
    cancel_ = pushButton("cmdCancel", QStringLiteral("Cancel"), this);
    ok_->setDefault(true);
    ok_->setAutoDefault(true);
    cancel_->setAutoDefault(false);
    buttons->addWidget(label(working ? QStringLiteral("Click OK to continue and preview appraisal report--->>>")
                                     : QStringLiteral("Click OK to continue and print summary report--->>>"),
                             this),
                       0, 0);
    buttons->addWidget(ok_, 0, 1);
    buttons->addWidget(label(working ? QStringLiteral("Click Cancel to not print the appraisal report--->>>")
                                     : QStringLiteral("Click cancel to close this screen--->>>"),
                             this),
                       1, 0);
    buttons->addWidget(cancel_, 1, 1);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, [this] { handled(ok_, QStringLiteral("Click"), [this] { ok(); }); });
    connect(cancel_, &QPushButton::clicked, this, &SideStartPage::reject);
    date_->box()->setFocus();
    adjustSize();
}

void SideStartPage::ok()
{
    if (running_)
        return;
    date_->commit();
    running_ = true;
    const bool working = kind_ == Kind::WorkingCopy;
    // The working copy's buttons wait for its run; the summary's stay as they are.
    if (working) {
        ok_->setEnabled(false);
        cancel_->setEnabled(false);
    }
    runThenClose(*this, rows_, running_, [&] {
        if (working)
            runWorkingCopy(rows_.session(), output_);
        else
            runObjectSummary(rows_.session(), output_);
    });
}

void SideStartPage::reject()
{
    if (running_ && kind_ == Kind::WorkingCopy)
        return;
    releaseSideReportValues(rows_.session());
    if (kind_ == Kind::WorkingCopy) {
        showToolbar();
    } else {
        rows_.session().area(QStringLiteral("object")).goTop();
        rows_.moved(QStringLiteral("object"));
    }
    QDialog::reject();
}

CategoryPage::CategoryPage(store::Rows &rows, CategoryReport report, QWidget *parent)
    : QDialog(parent), rows_(rows), report_(report)
{
    static const char *const names[] = {"selectsinglecategory", "selectsinglecategoryimage", "selectsinglesubcategory",
                                        "selectsinglesubcategoryimage"};
    setObjectName(QString::fromLatin1(names[int(report)]));
    store::Session &session = rows_.session();
    const CategoryWindowTexts texts = categoryWindowTexts(session, report);
    setWindowTitle(texts.caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    categoryWindowValues(session);

    // The shared list in two columns, the name and its description; the name is the choice.
    auto *model = new QStandardItemModel(0, 2, this);
    int widest = 0;
    {
        Cursor walk = session.area(texts.list);
        for (walk.goTop(); !walk.eof(); walk.skip()) {
            const QString name = walk.text("category").trimmed();
            const QString desc = walk.text("cat_desc").trimmed();
            model->appendRow({new QStandardItem(name), new QStandardItem(desc)});
            widest = std::max(widest, fontMetrics().horizontalAdvance(name + QStringLiteral("    ") + desc));
        }
    }
    list_ = new QComboBox(this);
    list_->setObjectName(QStringLiteral("cboCategory"));
    auto *view = new QTreeView(list_);
    view->setHeaderHidden(true);
    view->setRootIsDecorated(false);
    list_->setModel(model);
    list_->setView(view);
    list_->setMinimumWidth(std::min(widest + 60, 700));
    view->setMinimumWidth(std::min(widest + 60, 900));
    connect(list_, &QComboBox::currentTextChanged, this,
            [this](const QString &name) { rows_.session().setVar(QStringLiteral("_cat"), name); });
    if (model->rowCount() > 0) {
        list_->setCurrentIndex(0);
        session.setVar(QStringLiteral("_cat"), list_->currentText());
    }

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->addWidget(label(texts.prompt, this, list_), 0, 0);
    grid->addWidget(list_, 1, 0);
    date_ = new ReportDate(rows_, this);
    grid->addWidget(label(QStringLiteral("Enter date for report"), this, date_->box()), 0, 1);
    grid->addLayout(date_->row(), 1, 1);
    layout->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    QPushButton *proceed = pushButton("cmdContinue", QStringLiteral("Continue"), this);
    QPushButton *close = pushButton("cmdClose", QStringLiteral("Close"), this);
    proceed->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(proceed);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(proceed, &QPushButton::clicked, this,
            [this, proceed] { handled(proceed, QStringLiteral("Click"), [this] { this->proceed(); }); });
    connect(close, &QPushButton::clicked, this, &CategoryPage::reject);
    list_->setFocus();
    adjustSize();
}

void CategoryPage::proceed()
{
    if (running_)
        return;
    date_->commit();
    running_ = true;
    runThenClose(*this, rows_, running_, [&] {
        runCategoryReport(rows_.session(), report_, output_);
    });
}

void CategoryPage::reject()
{
    if (running_)
        return;
    rows_.session().releaseVar(QStringLiteral("_cat"));
    rows_.session().releaseVar(QStringLiteral("_alt_date"));
    QDialog::reject();
}

void registerSideReportTools(store::Session &session)
{
    store::Session *s = &session;
    auto side = [s](SideStartPage::Kind kind) {
        return [s, kind] {
            SideStartPage page(store::rows(*s), kind, QApplication::activeWindow());
            page.setOutput(reportOutput());
            page.exec();
        };
    };
    common::registerTool(QStringLiteral("startpage"), side(SideStartPage::Kind::WorkingCopy));
    common::registerTool(QStringLiteral("startpagesummary"), side(SideStartPage::Kind::Summary));
    const std::pair<const char *, CategoryReport> categories[] = {
        {"selectsinglecategory", CategoryReport::Category},
        {"selectsinglecategoryimage", CategoryReport::CategoryImages},
        {"selectsinglesubcategory", CategoryReport::Subcategory},
        {"selectsinglesubcategoryimage", CategoryReport::SubcategoryImages}};
    for (const auto &[name, report] : categories)
        common::registerTool(QString::fromLatin1(name), [s, report = report] {
            CategoryPage page(store::rows(*s), report, QApplication::activeWindow());
            page.setOutput(reportOutput());
            page.exec();
        });
}

} // namespace reports::forms
