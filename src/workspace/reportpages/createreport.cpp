#include "workspace/reportpages/createreport.h"

#include "binding/variables.h"
#include "common/messages.h"
#include "objtools/arearows.h"
#include "platform/dbf/table.h"
#include "store/places.h"

namespace workspace::reportpages {

using platform::dbf::Cursor;
using platform::dbf::Table;

namespace {

// The program's choice of printer outlives the workspace window, whose
// set-up reads the system's default into `cprinter` again.
const QString kChosenPrinter = QStringLiteral("_reportprinter");

// Writes false into a switch a rule clears, leaving an already clear one
// (and so its file) untouched.
void clear(Cursor &prefs, const char *field)
{
    if (prefs.atRow() && prefs.value(field).toBool())
        prefs.replace(field, false);
}

bool on(const Cursor &c, const char *field)
{
    return c.atRow() && c.value(field).toBool();
}

bool hasLiveRow(store::Session &session, const char *alias)
{
    Table &t = session.area(alias).table();
    const uint32_t n = t.recordCount();
    for (uint32_t r = 1; r <= n; ++r)
        if (!t.isDeleted(r))
            return true;
    return false;
}

bool allEmpty(store::Session &session, std::initializer_list<const char *> fields)
{
    const Cursor &customer = session.area("customer");
    for (const char *f : fields)
        if (!customer.text(f).trimmed().isEmpty())
            return false;
    return true;
}

enum class CheckKind { Confirm, Refuse };

struct SectionCheck {
    const char *field;
    CheckKind kind;
    bool (*nothing)(store::Session &);
    const char *text;
    const char *title;
};

const SectionCheck kChecks[] = {
    {"use_uspap", CheckKind::Confirm, [](store::Session &s) { return allEmpty(s, {"uspap"}); },
     "The transmittal section is empty, are you sure you wish to select", "Transmittal Page Section Empty"},
    {"use_cov_pg", CheckKind::Confirm,
     [](store::Session &s) { return allEmpty(s, {"scope", "cover1", "cover2", "cover3", "cover4", "cover5"}); },
     "There are no cover documents in this report, are you sure you wish to select", "No cover documents found"},
    {"p_images", CheckKind::Confirm, [](store::Session &s) { return !hasLiveRow(s, "appraisalimages"); },
     "There are no more images in this report, are you sure you wish to select", "No more images found"},
    {"p_addimg", CheckKind::Confirm, [](store::Session &s) { return !hasLiveRow(s, "addendumimages"); },
     "There are no addendum images in this report, are you sure you wish to select", "No addendum images found"},
    {"p_gloss", CheckKind::Confirm, [](store::Session &s) { return !hasLiveRow(s, "glossary"); },
     "There are no glossary entries in this report, are you sure you wish to select", "No glossary entries found"},
    {"p_maker", CheckKind::Confirm, [](store::Session &s) { return !hasLiveRow(s, "maker"); },
     "There are no artist maker bios in this report, are you sure you wish to select", "No artist/maker bio found"},
    {"p_addendum", CheckKind::Confirm,
     [](store::Session &s) {
         return allEmpty(s, {"biblio", "resources", "addendum1", "addendum2", "privacy", "limit", "addendum3"});
     },
     "There are no addendums in this report, are you sure you wish to select", "No addendums found"},
    {"print_com", CheckKind::Refuse, [](store::Session &s) { return !hasLiveRow(s, "comparable"); },
     "There are no comparables in this report, cannot include this report section", "No comparables found"},
    {"p_set", CheckKind::Refuse, [](store::Session &s) { return !hasLiveRow(s, "objectset"); },
     "There are no set details in this report, cannot include this report section", "No set details found"},
};

// The switches the defaults button copies into the template.
const char *const kDefaults[] = {"use_title", "use_toc",  "use_uspap",  "use_certs", "p_addsig", "use_cov_pg",
                                 "use_summ",  "print_sub", "p_images",  "p_images_f", "p_addimg", "p_gloss",
                                 "p_maker",   "p_addendum", "p_index",  "indx_ord"};

} // namespace

bool isFormatK(const store::Session &session)
{
    const Cursor *prefs = session.find(QStringLiteral("preferences"));
    return prefs && prefs->atRow() && prefs->text("report_f").trimmed() == QLatin1String(kFormatK);
}

QString pageSetting(const store::Session &session)
{
    return on(session.area("preferences"), "p_newpage") ? QStringLiteral("Print each object on a new page")
                                                        : QStringLiteral("Print each object continuously");
}

CreateReportView createReportRules(store::Session &session)
{
    Cursor &prefs = session.area("preferences");
    CreateReportView v;
    auto rule = [&prefs](SwitchView &view, bool usable, const char *field, const char *caption,
                         const char *disabled) {
        view.enabled = usable;
        view.caption = QString::fromLatin1(usable ? caption : disabled);
        if (!usable)
            clear(prefs, field);
    };
    rule(v.byCategory, on(prefs, "use_cat"), "use_summ", "Include summary totals by category report section",
         "Include summary totals by category report section (disabled)");
    rule(v.bySubcategory, on(prefs, "use_sub"), "print_sub", "Include summary totals by subcategory report section",
         "Include summary totals by subcategory report section (disabled)");
    const bool k = isFormatK(session);
    rule(v.comparables, !k, "print_com", "Include comparable report section",
         "Include comparable report section-(disabled-format K selected.)");
    rule(v.setDetails, !k, "p_set", "Include set details report section",
         "Include set details report section-(disabled format K selected.)");
    v.signatureEnabled = on(prefs, "use_uspap");
    v.nineEnabled = on(prefs, "p_images");
    v.indexOrderEnabled = on(prefs, "p_index");
    v.draftNotice = on(session.area("customer"), "draftmode");
    v.pageSetting = pageSetting(session);
    return v;
}

bool sectionClicked(store::Session &session, const std::string &field, bool ticked)
{
    Cursor &prefs = session.area("preferences");
    bool keep = ticked;
    if (ticked) {
        for (const SectionCheck &c : kChecks) {
            if (field != c.field || !c.nothing(session))
                continue;
            if (c.kind == CheckKind::Refuse) {
                common::stop(QString::fromLatin1(c.title), QString::fromLatin1(c.text));
                keep = false;
            } else {
                keep = common::ask(QString::fromLatin1(c.title), QString::fromLatin1(c.text)) == common::Answer::Yes;
            }
        }
        if (field == "print_sub" && !on(prefs, "use_sub"))
            common::info(QStringLiteral("Subcategory Information"),
                         frame::text(session, QStringLiteral("_appraisername")) +
                             QStringLiteral(", You have selected to print the totals by subcategory section but have "
                                            "not selected to use subcategories on this appraisal.  To use "
                                            "subcategories on this appraisal open the Categories tab and check the "
                                            "box to use subcategories"));
    }
    if (!keep)
        clear(prefs, field.c_str());
    // Each new tick of the more-images section starts at three to a page and
    // of the index in page-number order; the signature goes with its section.
    if (field == "use_uspap" && !keep)
        clear(prefs, "use_certs");
    else if (field == "p_images")
        clear(prefs, "p_images_f");
    else if (field == "p_index")
        clear(prefs, "indx_ord");
    return keep;
}

void storeSectionDefaults(store::Session &session)
{
    const Cursor &prefs = session.area("preferences");
    std::vector<std::pair<std::string, platform::dbf::Value>> values;
    for (const char *f : kDefaults)
        values.emplace_back(f, on(prefs, f));
    values.emplace_back("print_com", false);
    values.emplace_back("p_set", false);
    {
        const QString path = store::tablePath(store::joinPath(session.datafolder(), QStringLiteral("default")),
                                              QStringLiteral("preferences"));
        std::shared_ptr<Table> tmpl = Table::open(path, platform::dbf::OpenMode::Exclusive);
        Cursor row(tmpl, QStringLiteral("preferencesdefault"));
        row.goTop();
        // A template without its row (damaged by hand) gets one, so new
        // appraisals still start from these switches.
        if (!row.atRow())
            row.go(row.appendBlank());
        row.replace(values);
    }
    common::info(QStringLiteral("Defaults Saved"),
                 QStringLiteral("These selections set as default for future appraisal reports....."), 3000);
}

void keepPrinter(store::Session &session, const QString &name)
{
    if (name.trimmed().isEmpty())
        return;
    session.setVar(kChosenPrinter, name);
    session.setVar(QStringLiteral("cprinter"), name);
}

QString categoryLabel(const store::Session &session)
{
    const Cursor *labels = session.find(QStringLiteral("labels"));
    return labels && labels->atRow() ? labels->text("cat").trimmed() : QString();
}

QString subcategoryLabel(const store::Session &session)
{
    const Cursor *labels = session.find(QStringLiteral("labels"));
    return labels && labels->atRow() ? labels->text("scat").trimmed() : QString();
}

std::vector<ReportButton> reportButtons(const store::Session &session)
{
    const QString cat = categoryLabel(session);
    const QString sub = subcategoryLabel(session);
    const QString single = QStringLiteral("Appraisal Detail Report for a Single ");
    const QString category = single + (cat.isEmpty() ? QStringLiteral("Category") : cat);
    const QString subcategory = single + (sub.isEmpty() ? QStringLiteral("SubCategory") : sub);
    const bool items = on(session.area("preferences"), "p_itm_obj");
    return {
        {"Command3", QStringLiteral("Display/Print Appraisal Report"), QStringLiteral("reporttorun"),
         "clabel2caption2"},
        {"Command2", QStringLiteral("Display/Print Appraisal Report No Images"), QStringLiteral("reporttorun-noimages"),
         "clabel2caption1"},
        {"Command13", QStringLiteral("Display/Print Appraisal Report Working Copy"), QStringLiteral("startpage"),
         nullptr},
        {"Command6", items ? QStringLiteral("Item Summary Report") : QStringLiteral("Object Summary Report"),
         QStringLiteral("startpagesummary"), nullptr},
        {"Command4", category, QStringLiteral("selectsinglecategory"), "clabel2caption4"},
        {"Command5", category + QStringLiteral(" with Images"), QStringLiteral("selectsinglecategoryimage"),
         "clabel2caption5"},
        {"Command11", subcategory, QStringLiteral("selectsinglesubcategory"), "clabel2caption10"},
        {"Command12", subcategory + QStringLiteral(" with Images"), QStringLiteral("selectsinglesubcategoryimage"),
         "clabel2caption11"},
        {"Command14", QStringLiteral("Print Labels Avery 8167"), QStringLiteral("labels-print"), "clabel2caption12"},
        {"Command15", QStringLiteral("Print Labels Avery 5160"), QStringLiteral("labels-print-5160"),
         "clabel2caption14"},
        {"Command10", QStringLiteral("Chart Value by ") + (cat.isEmpty() ? QStringLiteral("Category") : cat), {},
         "clabel2caption8"},
        {"Command9", QStringLiteral("Select Printer"), {}, "clabel2caption9"},
        {"cmdPreview", QStringLiteral("Preview Sample Report Formats"), QStringLiteral("selectreportformat"), nullptr},
        {"Command1", QStringLiteral("Click here to use these selections for future reports"), {}, nullptr},
    };
}

} // namespace workspace::reportpages
