#include "workspace/frame/forms/appraisalinfopage.h"

#include "binding/captions.h"
#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/objectroutines.h"
#include "binding/services.h"
#include "common/messages.h"
#include "shell/helpers/forms/helptopic.h"
#include "workspace/frame/appraisalinfo.h"
#include "workspace/frame/forms/appraisalwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace workspace::forms {

using namespace workspace::binding;
using frame::valuationField;

namespace {

const char *const kCalcTip = "Check this box to calculate the value (value each * quantity) ";
const char *const kUseTip = "Check this box to use this valuation on the reports";

// The controls of the four other valuations: name box, use switch, calculate switch.
struct OtherRow {
    const char *label;
    const char *name;
    const char *use;
    const char *calc;
};
const OtherRow kOthers[] = {
    {"Other Valuation #1", "Text10", "Check1", "Check7"},
    {"Other Valuation #2", "Text11", "Check2", "Check8"},
    {"Other Valuation #3", "Text1", "Check4", "Check9"},
    {"Other Valuation #4", "Text2", "Check5", "Check10"},
};

QStringList column(store::Rows &rows, const QString &alias, const char *field)
{
    QStringList out;
    if (!rows.isOpen(alias))
        return out;
    platform::dbf::Table &t = rows.area(alias).table();
    const uint32_t n = t.recordCount();
    for (uint32_t r = 1; r <= n; ++r)
        if (!t.isDeleted(r))
            out << t.value(r, field).toString().trimmed();
    return out;
}

} // namespace

AppraisalInfoPage::AppraisalInfoPage(store::Rows &rows, AppraisalWindow *window, QWidget *parent)
    : WorkspacePage(parent), rows_(rows), window_(window)
{
    setObjectName(QStringLiteral("pgAppraisalInfo"));
    auto *outer = new QVBoxLayout(this);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto *body = new QWidget(scroll);
    scroll->setWidget(body);
    auto *layout = new QGridLayout(body);

    // 1. The primary valuation.
    auto *g1 = new QGroupBox(QStringLiteral("1. Valuation Type-Required"), body);
    auto *l1 = new QGridLayout(g1);
    l1->addWidget(note(QStringLiteral("In Tavrell you can have up to five valuations for each object in the appraisal.  "
                                      "Select the type of valuation from the drop down list.  If you select \"Other\", "
                                      "you can enter a user-defined other valuation in the field below."),
                       g1),
                  0, 0, 1, 4);
    l1->addWidget(new QLabel(QStringLiteral("Primary Appraisal  Valuation Type"), g1), 1, 0);
    auto *type = new QComboBox(g1);
    type->setObjectName(QStringLiteral("Combo1"));
    type->setToolTip(QStringLiteral("Select the primary valuation type"));
    Binding *typeBinding = bindChoice(rows, type, "preferences", "appr_type", column(rows, "valuetypes", "vtype"));
    typeBinding->afterWrite = [this] { valuationTypeChosen(); };
    l1->addWidget(type, 1, 1);
    use_[0] = checkBox(QStringLiteral("Check6"), QStringLiteral("Use this valuation on the report"),
                       QString::fromLatin1(kUseTip), g1);
    calc_[0] = checkBox(QStringLiteral("Check11"), QStringLiteral("Calculate Value (qty * value each)"),
                        QString::fromLatin1(kCalcTip), g1);
    l1->addWidget(use_[0], 1, 2);
    l1->addWidget(calc_[0], 1, 3);
    l1->addWidget(new QLabel(QStringLiteral("Other Appraisal Valuation Type"), g1), 2, 0);
    otherType_ = lineEdit(QStringLiteral("Text9"), QStringLiteral("Enter the description of this appraisal valuation"), g1);
    Binding *otherBinding = bindText(rows, otherType_, "preferences", "appr_typeo", {.maxLength = 50});
    otherBinding->afterWrite = [this] { tellPages(Rule::Values); };
    l1->addWidget(otherType_, 2, 1);
    layout->addWidget(g1, 0, 0, 1, 2);

    // 2. The four other valuations.
    auto *g2 = new QGroupBox(QStringLiteral("2. Other Valuations-Optional"), body);
    auto *l2 = new QGridLayout(g2);
    l2->addWidget(note(QStringLiteral("In addition to the valuation method above, you can enter up to four additional "
                                      "valuation methods for each object.  Enter the valuation method and check the box "
                                      "to the right to use it on this appraisal."),
                       g2),
                  0, 0, 1, 4);
    for (int i = 0; i < 4; ++i) {
        const OtherRow &o = kOthers[i];
        const int n = i + 1;
        l2->addWidget(new QLabel(QString::fromLatin1(o.label), g2), n, 0);
        QLineEdit *name =
            lineEdit(QString::fromLatin1(o.name), QStringLiteral("Enter the description of this valuation method"), g2);
        Binding *b = bindText(rows, name, "preferences", valuationField("val", n), {.maxLength = 50});
        b->afterWrite = [this] { tellPages(Rule::Values); };
        l2->addWidget(name, n, 1);
        use_[size_t(n)] = checkBox(QString::fromLatin1(o.use), QStringLiteral("Use this valuation on the report"),
                                   QString::fromLatin1(kUseTip), g2);
        calc_[size_t(n)] = checkBox(QString::fromLatin1(o.calc), QStringLiteral("Calculate Value (qty * value each)"),
                                    QString::fromLatin1(kCalcTip), g2);
        l2->addWidget(use_[size_t(n)], n, 2);
        l2->addWidget(calc_[size_t(n)], n, 3);
    }
    for (int n = 0; n < frame::kValuations; ++n) {
        bindCheck(rows, use_[size_t(n)], "preferences", valuationField("use_val", n))->afterWrite = [this, n] {
            useSwitched(n);
        };
        bindCheck(rows, calc_[size_t(n)], "preferences", valuationField("calc_val", n))->afterWrite = [this, n] {
            calcSwitched(n);
        };
    }
    layout->addWidget(g2, 1, 0, 1, 2);

    // 3. Dates.
    auto *g3 = new QGroupBox(QStringLiteral("3. Dates"), body);
    auto *l3 = new QGridLayout(g3);
    const std::tuple<const char *, const char *, const char *, const char *> dates[] = {
        {"Effective Date", "Text18", "eff_date", "Command4"},
        {"Inspection Date", "Text3", "insp_date", "Command1"},
    };
    int r = 0;
    for (const auto &[label, name, field, button] : dates) {
        l3->addWidget(new QLabel(QString::fromLatin1(label), g3), r, 0);
        QLineEdit *box = lineEdit(QString::fromLatin1(name), QStringLiteral("Enter the appraisal end date"), g3);
        bindDate(rows, box, "customer", field);
        l3->addWidget(box, r, 1);
        QPushButton *cal = pictureButton(QString::fromLatin1(button), QStringLiteral("calendar.bmp"),
                                         QStyle::SP_FileDialogDetailedView, QString(), g3);
        cal->setEnabled(calendarAvailable());
        const char *f = field;
        connect(cal, &QPushButton::clicked, this, [this, cal, f] { handled(cal, "Click", [this, f] { pickDate(f); }); });
        l3->addWidget(cal, r, 2);
        ++r;
    }
    QCheckBox *footer = checkBox(
        QStringLiteral("Check24"), QStringLiteral("Check this box to print the effective date on the footer of every report page"),
        QStringLiteral("Check this box to print the effective date on the footer of each report page"), g3);
    bindCheck(rows, footer, "preferences", "p_effdate");
    l3->addWidget(footer, r, 0, 1, 3);
    layout->addWidget(g3, 2, 0);

    // 4. The picture folder.
    auto *g4 = new QGroupBox(QStringLiteral("4.  Set Folder Where Images of This Appraisal are Located"), body);
    auto *l4 = new QGridLayout(g4);
    l4->addWidget(note(QStringLiteral("Setting the folder where the images of this appraisal are stored saves time when "
                                      "you attach images to objects. Keep the images on your computer's disk, not on a "
                                      "CD or a camera memory card."),
                       g4),
                  0, 0, 1, 2);
    QLineEdit *folder = lineEdit(
        QStringLiteral("Edit1"),
        QStringLiteral("This is the folder that will be automatically opened when you attach images to an object"), g4);
    bindText(rows, folder, "preferences", "img_loc", {.readOnly = true});
    l4->addWidget(folder, 1, 0, 1, 2);
    QPushButton *choose = pictureButton(
        QStringLiteral("Command2"), QStringLiteral("folder.bmp"), QStyle::SP_DirOpenIcon,
        QStringLiteral("Click here to set the folder location where the images of the objects for this appraisal are "
                       "located on your computer"),
        g4);
    choose->setText(QStringLiteral("Choose Folder where images for this appraisal are stored"));
    connect(choose, &QPushButton::clicked, this, [this, choose] { handled(choose, "Click", [this] { chooseFolder(); }); });
    l4->addWidget(choose, 2, 0, 1, 2, Qt::AlignLeft);
    layout->addWidget(g4, 2, 1);

    // 5. Numbering and sorting.
    auto *g5 = new QGroupBox(QStringLiteral("5.  Object Numbering and Sorting"), body);
    auto *l5 = new QGridLayout(g5);
    draft_ = checkBox(QStringLiteral("Check3"), QStringLiteral("Appraisal is in Draft Mode"),
                      QStringLiteral("If checked objects will not be automatically renumbered."), g5);
    bindCheck(rows, draft_, "customer", "draftmode")->afterWrite = [this] { tellPages(Rule::DraftNotice); };
    l5->addWidget(draft_, 0, 0);
    l5->addWidget(new QLabel(QStringLiteral("(If checked objects will not be automatically renumbered.)"), g5), 0, 1);
    l5->addWidget(note(QStringLiteral("Tavrell automatically sorts objects by category and renumbers them when you "
                                      "preview or print a report.  To prevent this, check the Draft Mode box at the left."),
                       g5),
                  1, 0, 1, 2);
    QCheckBox *own = checkBox(
        QStringLiteral("Check15"),
        QStringLiteral("Check this box to use your own Object ID numbering system instead of the automatic ID numbering"),
        QStringLiteral("Check this box to use your own object ID numbers instead of the automatically assigned numbers"), g5);
    bindCheck(rows, own, "preferences", "use_number")->afterWrite = [this] { ownNumberingSwitched(); };
    l5->addWidget(own, 2, 0, 1, 2);
    QCheckBox *sort = checkBox(
        QStringLiteral("Check17"),
        QStringLiteral("Check this box to use the Sort Key field to set the order for Objects in this appraisal"),
        QStringLiteral("Check this box to allow you to enter a sort key for every object to allow you to control object "
                       "order on the reports"),
        g5);
    bindCheck(rows, sort, "preferences", "use_sort")->afterWrite = [this] { tellPages(Rule::SortKey); };
    l5->addWidget(sort, 3, 0, 1, 2);
    auto *help = new LinkLabel(QStringLiteral("Label11"), QStringLiteral("Click here for help on object numbering and sorting"), g5);
    help->setEnabled(helpAvailable());
    connect(help, &LinkLabel::clicked, this,
            [this, help] { handled(help, "Click", [this] { shell::helpers::forms::openHelp(rows_.session(), 7000); }); });
    l5->addWidget(help, 4, 0, 1, 2);
    layout->addWidget(g5, 3, 0);

    // The research database and, in multi-user mode, the primary appraiser.
    auto *side = new QVBoxLayout;
    auto *research = new QHBoxLayout;
    auto *researchCaption = new QLabel(QStringLiteral("Include this appraisal in Research Database?"), body);
    research->addWidget(researchCaption);
    QCheckBox *include = checkBox(QStringLiteral("Check12"), QString(), QString(), body);
    researchCaption->setBuddy(include);
    // The catalogue row of the open appraisal.
    if (rows.isOpen("database") && !rows.session().global.isEmpty())
        rows.seek("database", rows.session().global.trimmed().toUpper(), true);
    bindCheck(rows, include, "database", "include");
    research->addWidget(include);
    research->addStretch();
    side->addLayout(research);
    auto *g6 = new QGroupBox(QStringLiteral("6.  Primary Veririzev Assigned"), body);
    g6->setObjectName(QStringLiteral("grpPrimaryAppraiser"));
    auto *l6 = new QVBoxLayout(g6);
    auto *appraiser = new QComboBox(g6);
    appraiser->setObjectName(QStringLiteral("Combo2"));
    appraiser->setToolTip(QStringLiteral("Select the primary appraiser assigned to this appraisal"));
    bindChoice(rows, appraiser, "preferences", "appraiser", column(rows, "appraiserinfo", "name"));
    l6->addWidget(appraiser);
    g6->setVisible(rows.area("company").value("multi").toBool());
    side->addWidget(g6);
    side->addStretch();
    layout->addLayout(side, 3, 1);
    layout->setRowStretch(4, 1);

    applyRules();
}

void AppraisalInfoPage::applyRules()
{
    const bool other = frame::isOtherValuation(rows_.value("preferences", "appr_type").toString());
    otherType_->setEnabled(other);
    for (int n = 0; n < frame::kValuations; ++n) {
        const bool used = rows_.value("preferences", valuationField("use_val", n)).toBool();
        calc_[size_t(n)]->setVisible(used);
        calc_[size_t(n)]->setEnabled(used);
    }
    draft_->setEnabled(frame::draftModeRule(rows_.session()));
    rows_.changed("customer", "draftmode");
}

void AppraisalInfoPage::valuationTypeChosen()
{
    const bool other = frame::chooseValuationType(rows_.session(), rows_.value("preferences", "appr_type").toString());
    rows_.changed("preferences", "appr_typeo");
    otherType_->setEnabled(other);
    if (other)
        otherType_->setFocus();
    tellPages(Rule::Values);
}

void AppraisalInfoPage::useSwitched(int n)
{
    frame::objectrefreshcalc(rows_.session());
    rows_.moved("preferences");
    applyRules();
    tellPages(Rule::Values);
    if (n == 0)
        tellPages(Rule::FastEntry);
}

void AppraisalInfoPage::calcSwitched(int n)
{
    const bool on = rows_.value("preferences", valuationField("calc_val", n)).toBool();
    const int kept = frame::calculationSwitched(rows_.session(), n, on);
    if (kept > 0)
        common::status(QStringLiteral("%1 objects are being edited by another user and keep their calculation.")
                           .arg(kept),
                       3000);
    rows_.moved("object");
    rows_.moved("preferences");
    tellPages(Rule::Values);
}

void AppraisalInfoPage::ownNumberingSwitched()
{
    const bool on = rows_.value("preferences", "use_number").toBool();
    frame::ownNumberingSwitched(rows_.session(), on);
    rows_.moved("object");
    rows_.changed("customer", "draftmode");
    draft_->setEnabled(!on);
    tellPages(Rule::Numbering);
    tellPages(Rule::DraftNotice);
}

void AppraisalInfoPage::chooseFolder()
{
    const QString current = rows_.value("preferences", "img_loc").toString().trimmed();
    const QString start = current.isEmpty() ? rows_.var("_picturesfolder").toString() : current;
    frame::imageFolderChosen(rows_.session(), pickFolder(this, QStringLiteral("Select Image Folder"), start));
    rows_.refreshAll();
}

void AppraisalInfoPage::pickDate(const char *field)
{
    if (const std::optional<QDate> picked = binding::pickDate(rows_.session())) {
        rows_.write("customer", field, platform::dbf::Date::fromQDate(*picked));
        rows_.refreshAll();
    }
}

void AppraisalInfoPage::tellPages(Rule rule)
{
    if (window_)
        window_->reapply(rule);
}

} // namespace workspace::forms
