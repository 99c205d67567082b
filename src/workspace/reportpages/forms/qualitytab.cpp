#include "workspace/reportpages/forms/qualitytab.h"

#include "binding/captions.h"
#include "binding/forms/controls.h"
#include "binding/services.h"
#include "binding/variables.h"
#include "objtools/browsecolumns.h"
#include "platform/report/callbacks.h"
#include "platform/report/listener.h"
#include "shell/errorhandler.h"
#include "shell/helpers/forms/helptopic.h"
#include "workspace/reportpages/createreport.h"
#include "workspace/reportpages/forms/reportcontrols.h"
#include "workspace/reportpages/forms/reportlayouts.h"
#include "workspace/reportpages/quality.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace workspace::reportpages::forms {

namespace {

constexpr int kHelpTopic = 5800;

enum Kind { Whole = 0, TwoDecimals = 1, Money = 2 };

QString categoryOptionCaption(const store::Session &session)
{
    const QString cat = categoryLabel(session);
    const QString sub = subcategoryLabel(session);
    return QStringLiteral("Check for Objects/Items with ") + (cat.isEmpty() ? QStringLiteral("Category") : cat) +
           QStringLiteral(" or ") + (sub.isEmpty() ? QStringLiteral("Subcategory") : sub) + QStringLiteral(" blank");
}

} // namespace

QualityTab::QualityTab(store::Rows &rows, QWidget *parent) : WorkspacePage(parent), rows_(rows)
{
    setObjectName(QString::fromLatin1(kQualityPage));
    store::Session &session = rows.session();
    auto *layout = new QHBoxLayout(this);

    auto *quality = new QGroupBox(QStringLiteral("Quality Check"), this);
    auto *checks = new QVBoxLayout(quality);
    struct Option {
        const char *name;
        const char *variable;
        const char *caption;
        const char *tip;
    };
    const Option options[] = {
        {"chkCategory", "_category", nullptr, "Check this checkbox to check for objects with no category or subcategory"},
        {"chkValue", "_value", "Check for Objects/Items with zero value", "Check this checkbox to look for objects with zero value"},
        {"chkImages", "_images", "Check for Objects/Items with missing image files",
         "Check this checkbox to look for objects that the image is linked, but is missing from your computer disk"},
        {"chkBlank", "_blank", "Remove blank lines at end of fields",
         "Check this checkbox to remove blank lines from the end of the fields-helps prevent blank space on reports"},
    };
    for (const Option &o : options) {
        QCheckBox *box = workspace::forms::checkBox(
            QString::fromLatin1(o.name), o.caption ? QString::fromLatin1(o.caption) : categoryOptionCaption(session),
            QString::fromLatin1(o.tip), quality);
        const QString variable = QString::fromLatin1(o.variable);
        box->setChecked(frame::count(session, variable) != 0);
        connect(box, &QCheckBox::toggled, this, [this, variable](bool on) { rows_.setVar(variable, qlonglong(on ? 1 : 0)); });
        connect(&rows, &store::Rows::variableChanged, box, [this, box, variable](const QString &name) {
            if (name.compare(variable, Qt::CaseInsensitive) == 0)
                box->setChecked(frame::count(rows_.session(), variable) != 0);
        });
        checks->addWidget(box);
    }
    check_ = workspace::forms::button(QStringLiteral("cmdCheckQuality"), QStringLiteral("Check Quality"),
                                      QStringLiteral("Click here to check the quality of this appraisal"), quality);
    connect(check_, &QPushButton::clicked, this, [this] { run(QStringLiteral("cmdCheckQuality.Click"), [this] { check(); }); });
    checks->addWidget(check_, 0, Qt::AlignLeft);
    auto *last = new QHBoxLayout;
    lastChecked_ = workspace::forms::lineEdit(QStringLiteral("txtLastChecked"), QString(), quality);
    lastChecked_->setReadOnly(true);
    lastChecked_->setFocusPolicy(Qt::NoFocus);
    workspace::forms::withoutEditMenu(lastChecked_);
    lastChecked_->setMinimumWidth(QFontMetrics(lastChecked_->font()).horizontalAdvance(QStringLiteral("12/31/2099 12:59:59 PM")) + 24);
    last->addWidget(captionFor(QStringLiteral("Last checked on"), lastChecked_, quality));
    last->addWidget(lastChecked_);
    last->addStretch();
    checks->addLayout(last);
    auto *help = new workspace::forms::LinkLabel(QStringLiteral("lblHelp"), QStringLiteral("What is quality check appraisal?"), quality);
    help->setEnabled(workspace::binding::helpAvailable());
    connect(help, &workspace::forms::LinkLabel::clicked, this, [this] {
        run(QStringLiteral("lblHelp.Click"), [this] { shell::helpers::forms::openHelp(rows_.session(), kHelpTopic); });
    });
    checks->addWidget(help);
    checks->addStretch();
    layout->addWidget(quality, 1);

    auto *stats = new QGroupBox(QStringLiteral("Appraisal Statistics"), this);
    auto *grid = new QGridLayout(stats);
    grid->addWidget(workspace::forms::note(QStringLiteral("The appraisal statistics are updated automatically as you enter "
                                                          "objects and record time entries."),
                                           stats),
                    0, 0, 1, 3);
    struct Row {
        QString caption;
        const char *variable;
        int kind;
        const char *tip;
        bool shown = true;
    };
    const platform::dbf::Cursor &prefs = session.area("preferences");
    auto valuation = [&session](int n) {
        QString name = frame::valuationCaption(session, n);
        if (name.endsWith(QLatin1Char(':')))
            name.chop(1);
        return name;
    };
    std::vector<Row> rowsShown = {
        {QStringLiteral("# of objects"), "_numberofobjects", Whole, "This is the number of objects in this appraisal"},
        {QStringLiteral("Hours Spent"), "custtime", TwoDecimals,
         "This is the number of hours recorded for this appraisal using the Time Entry "},
        {QStringLiteral("Expenses"), "custamtspent", Money, "This is the total expenses entered for this appraisal"},
        {QStringLiteral("Extended @ Rate"), "custext", Money, "This is the extended amount of time entries for this appraisal"},
        {QStringLiteral("# of images"), "_countofimages", Whole, "This is the number of images in this appraisal"},
        {valuation(0), "totalvalue", Money, "Total valuation"},
        {valuation(1), "totalvalue1", Money, nullptr, prefs.value("use_val1").toBool()},
        {valuation(2), "totalvalue2", Money, "Total valuation", prefs.value("use_val2").toBool()},
        {valuation(3), "totalvalue3", Money, "Total valuation", prefs.value("use_val3").toBool()},
        {valuation(4), "totalvalue4", Money, "Total valuation", prefs.value("use_val4").toBool()},
        {QStringLiteral("# with Weight Lbs"), "totalweightobjects", Whole, "This is the # of objects with weight in lbs "},
        {QStringLiteral("Total Weight (lbs)"), "totalweight", TwoDecimals,
         "This is the total weight of objects with lbs as the measure"},
        {QStringLiteral("# with Weight Troy Oz"), "oztotalweightobjects", Whole, "This is the total # of objects with Troy Oz "},
        {QStringLiteral("Total Weight (Troy Oz)"), "oztotalweight", TwoDecimals,
         "This is the total weight of objects with Troy Oz as the measure"},
        {QStringLiteral("# with Weight Oz"), "oztotalweightobjects2", Whole,
         "This is the number of objects with Oz as the measure"},
        {QStringLiteral("Total Weight (Oz)"), "oztotalweight2", TwoDecimals,
         "This is the total weight of objects with Oz as the measure"},
        {QStringLiteral("# with Weight Grams"), "gmtotalweightobjects2", Whole,
         "This is the # of objects with Grams as the weight measure"},
        {QStringLiteral("Total Weight (Grams)"), "gmtotalweight2", TwoDecimals,
         "This is the total weight for objects with Grams as the measure"},
        {QStringLiteral("# with Weight (DWT)"), "dwttotalweightobjects2", Whole,
         "This is the number of objects with DWT as the weight measure"},
        {QStringLiteral("Total Weight (DWT)"), "dwttotalweight2", TwoDecimals,
         "This is the total weight of objects with DWT as the measure"},
    };
    int at = 1;
    for (const Row &r : rowsShown) {
        QLineEdit *box = workspace::forms::lineEdit(QStringLiteral("txt") + QString::fromLatin1(r.variable),
                                                    r.tip ? QString::fromLatin1(r.tip) : QString(), stats);
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        workspace::forms::withoutEditMenu(box);
        QLabel *label = captionFor(r.caption, box, stats);
        label->setVisible(r.shown);
        box->setVisible(r.shown);
        grid->addWidget(label, at, 0);
        grid->addWidget(box, at, 1);
        ++at;
        figures_.push_back({box, QString::fromLatin1(r.variable), r.kind});
    }
    grid->setRowStretch(at, 1);
    grid->setColumnStretch(2, 1);
    layout->addWidget(stats, 1);
    showFigures();
    showLastChecked();
}

void QualityTab::run(const QString &control, const std::function<void()> &handler)
{
    shell::runAction(QStringLiteral("appraisal"), control, handler);
}

void QualityTab::showFigures()
{
    store::Session &session = rows_.session();
    for (const Figure &f : figures_) {
        QString text;
        if (f.kind == Whole)
            text = QString::number(frame::count(session, f.variable));
        else if (f.kind == TwoDecimals)
            text = QString::fromStdString(frame::amount(session, f.variable).rescaled(2).toString(2));
        else
            text = objtools::moneyText(frame::amount(session, f.variable));
        f.box->setText(text);
        // Every figure shows whole, however large.
        const int wanted = QFontMetrics(f.box->font()).horizontalAdvance(
                               text.size() > 16 ? text : QStringLiteral("$999,999,999.99")) + 24;
        f.box->setMinimumWidth(std::max(f.box->minimumWidth(), wanted));
        f.box->setCursorPosition(0);
    }
}

void QualityTab::showLastChecked()
{
    lastChecked_->setText(lastChecked(rows_.session()));
}

void QualityTab::check()
{
    store::Session &session = rows_.session();
    check_->setEnabled(false);
    struct Enable {
        QPushButton *button;
        ~Enable() { button->setEnabled(true); }
    } enable{check_};
    const int issues = checkQuality(session, qualityOptions(session));
    rows_.refreshAll();
    showLastChecked();
    if (announceQuality(session, issues)) {
        try {
            platform::report::Listener listener(platform::report::Listener::Mode::Preview, session,
                                                platform::report::callbacks());
            listener.queue(verifyLayout(), QStringLiteral("TO PRINTER PROMPT"));
            listener.run();
        } catch (...) {
            session.close(QStringLiteral("verify"));
            throw;
        }
        session.close(QStringLiteral("verify"));
    }
    rows_.goTop(QStringLiteral("object"));
}

void QualityTab::selected()
{
    // The window has just counted the figures.
    showFigures();
    showLastChecked();
}

void QualityTab::reapply(workspace::forms::Rule rule)
{
    if (rule != workspace::forms::Rule::Captions)
        return;
    if (auto *box = findChild<QCheckBox *>(QStringLiteral("chkCategory")))
        box->setText(categoryOptionCaption(rows_.session()));
}

} // namespace workspace::reportpages::forms
