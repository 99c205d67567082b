#include "workspace/reportpages/forms/createreporttab.h"

#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "common/tools.h"
#include "shell/errorhandler.h"
#include "workspace/frame/forms/appraisalwindow.h"
#include "workspace/reportpages/createreport.h"
#include "workspace/reportpages/forms/chartwindow.h"
#include "workspace/reportpages/forms/reportcontrols.h"
#include "workspace/reportpages/reportsettings.h"
#include "workspace/reportpages/valuechart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace workspace::reportpages::forms {

using workspace::forms::Rule;

namespace {

struct Switch {
    const char *name;
    const char *field;
    const char *caption;
    const char *tip;
};

// In the order the full report prints the sections.
const Switch kSwitches[] = {
    {"Check6", "use_title", "Include title page", nullptr},
    {"Check30", "use_toc", "Include table of contents", nullptr},
    {"Check1", "use_uspap", "Include transmittal and certification report section",
     "Check this box to print the Veririzev Certification report section"},
    {"Check26", "use_certs", "Include electronic signature on transmittal and certification sections", nullptr},
    {"Check5", "p_addsig", "Include additional appraiser signatures report section", nullptr},
    {"Check28", "use_cov_pg", "Include cover documents report section", nullptr},
    {"Check9", "use_valsum", "Include value summary report section", nullptr},
    {"Check16", "use_summ", "Include summary totals by category report section",
     "Check this box to print the summary totals by category and subcategory report sections of the appraisal report"},
    {"Check25", "print_sub", "Include summary totals by subcategory report section",
     "Check this box to print the summary totals by subcategory report sections of the appraisal report"},
    {"Check7", "print_com", "Include comparable report section", "Check this box to print the comparables report section"},
    {"Check11", "p_set", "Include set details report section", "Check this box to print the set details report section"},
    {"Check12", "p_images", "Include more images report section",
     "Check this box to print the appraisal images report section (Note: this is different than Object images)"},
    {"Check19", "p_images_f", "Print more images report section 9 to a page (3 per page if not checked)",
     "Check this box to print the appraisal level images 9 to a page instead of 3 to a page (if selected)"},
    {"Check3", "p_addimg", "Include addendum images report section",
     "Check this box to print the Addendum Images report section"},
    {"Check2", "p_gloss", "Include glossary report section", "Check this box to print the Glossary section"},
    {"Check32", "p_maker", "Include artist/maker report section", nullptr},
    {"Check4", "p_addendum", "Include addendum report section", "Check this box to print the Addendum- report section"},
    {"Check8", "p_index", "Include index report section", nullptr},
    {"Check10", "indx_ord", "Order index alphabetically", nullptr},
};

// The fields whose change moves a rule of the tab.
bool movesARule(const QString &alias, const QString &field)
{
    static const QStringList prefs = {"use_cat", "use_sub", "report_f", "use_uspap", "p_images", "p_index", "p_newpage"};
    return (alias == QLatin1String("preferences") && prefs.contains(field)) ||
           (alias == QLatin1String("customer") && field == QLatin1String("draftmode"));
}

// The draft notice: a double click brings the tab where draft mode is switched.
class DraftNotice : public QLabel {
public:
    DraftNotice(std::function<void()> open, QWidget *parent) : QLabel(parent), open_(std::move(open))
    {
        setObjectName(QStringLiteral("Label12"));
        setText(QStringLiteral("Appraisal is in Draft Mode-Objects will not be renumbered.  Double click here to change"));
        setWordWrap(true);
        setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); font-weight: bold;"));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseDoubleClickEvent(QMouseEvent *) override { open_(); }

private:
    std::function<void()> open_;
};

// A read-only display, out of the tab order, wide enough for `longest`.
QLineEdit *display(const QString &name, const QString &longest, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    workspace::forms::withoutEditMenu(box);
    const QFontMetrics metrics(box->font());
    box->setMinimumWidth(metrics.horizontalAdvance(longest) + 24);
    return box;
}

} // namespace

CreateReportTab::CreateReportTab(store::Rows &rows, workspace::forms::AppraisalWindow *window, QWidget *parent)
    : WorkspacePage(parent), rows_(rows), window_(window)
{
    setObjectName(QString::fromLatin1(kCreateReportPage));
    store::Session &session = rows.session();
    using workspace::forms::button;
    using workspace::forms::heading;
    using workspace::forms::note;

    QWidget *body = scrolledBody(this);
    auto *layout = new QVBoxLayout(body);
    QLabel *title = heading(QStringLiteral("Appraisal Reporting"), body);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    title->setFont(big);
    layout->addWidget(title);
    auto *columns = new QHBoxLayout;
    layout->addLayout(columns, 1);

    // The sections.
    auto *sections = new QGroupBox(QStringLiteral("Choose Report Sections"), body);
    auto *sectionList = new QVBoxLayout(sections);
    sectionList->setSpacing(2);
    for (const Switch &s : kSwitches) {
        QCheckBox *box = workspace::forms::checkBox(QString::fromLatin1(s.name), QString::fromLatin1(s.caption),
                                                    s.tip ? QString::fromLatin1(s.tip) : QString(), sections);
        const std::string field = s.field;
        workspace::binding::bindCheck(rows, box, "preferences", field)->afterWrite = [this, box, field] {
            sectionClicked(field, box->isChecked());
        };
        switches_[field] = box;
        sectionList->addWidget(box);
    }
    sectionList->addStretch();
    columns->addWidget(sections);

    // The format, the font and what they are now.
    auto *middle = new QVBoxLayout;
    auto *format = new QGroupBox(QStringLiteral("Choose Report Format"), body);
    auto *formatLayout = new QHBoxLayout(format);
    formatLayout->addWidget(formatOptions(rows, [this] { formatWasChosen(rows_, window_); }, format));
    QLabel *formatNote = note(QStringLiteral("Click the button at the left to select the report format for the object "
                                             "detail section of this appraisal report."),
                              format);
    // Narrow enough that the page's three columns fit a laptop screen; the
    // note wraps onto more lines instead.
    formatNote->setMinimumWidth(80);
    formatLayout->addWidget(formatNote, 1);
    middle->addWidget(format);
    auto *font = new QGroupBox(QStringLiteral("Choose Report Font"), body);
    auto *fontLayout = new QHBoxLayout(font);
    QComboBox *fonts = fontList(rows, QStringLiteral("Select the font for this appraisal report"),
                                [this] { fontWasChosen(rows_); }, font);
    fontLayout->addWidget(fonts);
    fontLayout->addStretch();
    middle->addWidget(font);

    auto *current = new QGroupBox(QStringLiteral("Current Settings"), body);
    auto *currentLayout = new QGridLayout(current);
    auto *printerLabel = new workspace::forms::LinkLabel(QStringLiteral("lblPrinter"),
                                                         QStringLiteral("Current Default Printer:"), current);
    printer_ = display(QStringLiteral("txtPrinter"), QStringLiteral("Microsoft Print to PDF on localhost"), current);
    workspace::binding::bindVariable(rows, printer_, QStringLiteral("cprinter"), 0);
    printer_->setAccessibleName(QStringLiteral("Current Default Printer"));
    connect(printerLabel, &workspace::forms::LinkLabel::clicked, this,
            [this] { run(QStringLiteral("lblPrinter.Click"), [this] { selectPrinter(); }); });
    currentLayout->addWidget(printerLabel, 0, 0);
    currentLayout->addWidget(printer_, 0, 1);
    QString longestFont;
    for (const QString &f : reportFonts())
        if (f.size() > longestFont.size())
            longestFont = f;
    QLineEdit *fontShown = display(QStringLiteral("txtFont"), longestFont, current);
    workspace::binding::bindText(rows, fontShown, "preferences", "rep_font", {.readOnly = true});
    currentLayout->addWidget(captionFor(QStringLiteral("Current Font Selected:"), fontShown, current), 1, 0);
    currentLayout->addWidget(fontShown, 1, 1);
    QLineEdit *formatShown = display(QStringLiteral("txtFormat"), reportFormats().back(), current);
    workspace::binding::bindText(rows, formatShown, "preferences", "report_f", {.readOnly = true});
    currentLayout->addWidget(captionFor(QStringLiteral("Current Report Format:"), formatShown, current), 2, 0);
    currentLayout->addWidget(formatShown, 2, 1);
    pageSetting_ = display(QStringLiteral("txtPageSetting"), QStringLiteral("Print each object on a new page"), current);
    currentLayout->addWidget(captionFor(QStringLiteral("Current Page Setting:"), pageSetting_, current), 3, 0);
    currentLayout->addWidget(pageSetting_, 3, 1);
    currentLayout->addWidget(new QLabel(QStringLiteral("(Change on Report Settings Tab)"), current), 4, 1);
    middle->addWidget(current);

    // The buttons, and the hint area under them.
    auto *right = new QVBoxLayout;
    hint_ = new QLabel(rows.var(QStringLiteral("clabel2caption")).toString(), body);
    hint_->setObjectName(QStringLiteral("Label2"));
    hint_->setWordWrap(true);
    hint_->setMinimumHeight(QFontMetrics(hint_->font()).lineSpacing() * 4);
    hint_->setFrameShape(QFrame::StyledPanel);
    for (const ReportButton &b : reportButtons(session)) {
        QPushButton *push = button(QString::fromLatin1(b.name), b.caption, QString(), body);
        const QString name = push->objectName();
        if (!b.tool.isEmpty()) {
            // A report of a later part of the program waits for its tool.
            push->setEnabled(common::hasTool(b.tool));
            const QString tool = b.tool;
            connect(push, &QPushButton::clicked, this,
                    [this, name, tool] { run(name + QStringLiteral(".Click"), [this, tool] { runReport(tool); }); });
        }
        if (b.hint)
            showHint(rows, push, hint_, QString::fromLatin1(b.hint), QStringLiteral("clabel2caption"));
        if (name == QLatin1String("Command1") || name == QLatin1String("cmdPreview")) {
            middle->addWidget(push);
            if (name == QLatin1String("Command1"))
                connect(push, &QPushButton::clicked, this, [this, name] {
                    run(name + QStringLiteral(".Click"), [this] { storeSectionDefaults(rows_.session()); });
                });
            continue;
        }
        if (name == QLatin1String("Command10"))
            connect(push, &QPushButton::clicked, this,
                    [this, name] { run(name + QStringLiteral(".Click"), [this] { chart(); }); });
        else if (name == QLatin1String("Command9"))
            connect(push, &QPushButton::clicked, this,
                    [this, name] { run(name + QStringLiteral(".Click"), [this] { selectPrinter(); }); });
        right->addWidget(push);
    }
    right->addWidget(hint_);
    draft_ = new DraftNotice(
        [this] {
            run(QStringLiteral("Label12.DblClick"), [this] {
                if (window_)
                    if (QWidget *setup = window_->page(QStringLiteral("pgAppraisal")))
                        window_->tabs()->setCurrentWidget(setup);
            });
        },
        body);
    right->addWidget(draft_);
    right->addStretch();
    middle->addStretch();
    columns->addLayout(middle);
    columns->addLayout(right);

    connect(&rows, &store::Rows::valueChanged, this, [this](const QString &alias, const QString &field) {
        if (movesARule(alias, field))
            applyRules();
    });
    connect(&rows, &store::Rows::positionChanged, this, [this](const QString &alias) {
        if (alias == QLatin1String("preferences") || alias == QLatin1String("customer"))
            applyRules();
    });
    connect(&rows, &store::Rows::everythingChanged, this, [this] { applyRules(); });
    applyRules();
}

void CreateReportTab::run(const QString &control, const std::function<void()> &handler)
{
    shell::runAction(QStringLiteral("appraisal"), control, handler);
}

void CreateReportTab::applyRules()
{
    if (applying_ || !rows_.isOpen("preferences"))
        return;
    applying_ = true;
    store::Session &session = rows_.session();
    // What the rules may clear, to tell the boxes bound to it.
    static const char *const cleared[] = {"use_summ", "print_sub", "print_com", "p_set"};
    std::map<std::string, bool> before;
    for (const char *f : cleared)
        before[f] = rows_.value("preferences", f).toBool();
    const CreateReportView v = createReportRules(session);
    for (const char *f : cleared)
        if (before[f] != rows_.value("preferences", f).toBool())
            rows_.changed("preferences", f);
    auto show = [this](const char *field, const SwitchView &view) {
        QCheckBox *box = switches_.at(field);
        box->setEnabled(view.enabled);
        box->setText(view.caption);
    };
    show("use_summ", v.byCategory);
    show("print_sub", v.bySubcategory);
    show("print_com", v.comparables);
    show("p_set", v.setDetails);
    switches_.at("use_certs")->setEnabled(v.signatureEnabled);
    switches_.at("p_images_f")->setEnabled(v.nineEnabled);
    switches_.at("indx_ord")->setEnabled(v.indexOrderEnabled);
    draft_->setVisible(v.draftNotice);
    pageSetting_->setText(v.pageSetting);
    applying_ = false;
}

void CreateReportTab::sectionClicked(const std::string &field, bool ticked)
{
    store::Session &session = rows_.session();
    static const char *const dependents[] = {"use_certs", "p_images_f", "indx_ord"};
    std::map<std::string, bool> before;
    for (const char *f : dependents)
        before[f] = rows_.value("preferences", f).toBool();
    const bool kept = reportpages::sectionClicked(session, field, ticked);
    if (kept != ticked)
        rows_.changed("preferences", field);
    for (const char *f : dependents)
        if (before[f] != rows_.value("preferences", f).toBool())
            rows_.changed("preferences", f);
    applyRules();
}

void CreateReportTab::runReport(const QString &tool)
{
    common::runTool(tool);
    // The reports walk the objects; the tab leaves them on the first one.
    if (tool == QLatin1String("reporttorun") || tool == QLatin1String("reporttorun-noimages") ||
        tool == QLatin1String("startpage"))
        rows_.goTop(QStringLiteral("object"));
    rows_.refreshAll();
}

void CreateReportTab::chart()
{
    if (buildValueChart(rows_.session()) != ChartResult::Ready)
        return;
    showValueChart(rows_, this);
}

void CreateReportTab::selectPrinter()
{
    keepPrinter(rows_.session(), choosePrinter(this, rows_.var(QStringLiteral("cprinter")).toString()));
    rows_.varChanged(QStringLiteral("cprinter"));
    printer_->setToolTip(printer_->text());
}

void CreateReportTab::selected()
{
    rows_.goTop(QStringLiteral("preferences"));
    applyRules();
}

void CreateReportTab::reapply(Rule rule)
{
    if (rule == Rule::DraftNotice || rule == Rule::Categories || rule == Rule::ReportFields)
        applyRules();
}

} // namespace workspace::reportpages::forms
