#include "installation.h"

#include "common/errors.h"
#include "platform/spell/wordtable.h"
#include "store/schema.h"

#include <QDir>
#include <QFile>

namespace install {

using platform::dbf::Decimal;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

std::shared_ptr<Table> createTable(const QString &folder, const store::schema::TableDef &def)
{
    return Table::create(folder + '/' + def.name + ".dbf", def.fields, def.tags, OpenMode::Exclusive);
}

void fillCompany(Table &t)
{
    // The defaults of a new installation; the appraiser's own details are typed later.
    t.append({{"backuprem", true},
              {"playsound", true},
              {"img_prmpt", true},
              {"is_word", true},
              {"is_excel", true},
              {"is_out", true},
              {"search_web", "Google"},
              {"wstate", 2},
              {"wleft", 1},
              {"wtop", 1},
              {"wwidth", 1022},
              {"wheight", 651}});
}

void fillFieldLabels(Table &parent, Table &child)
{
    parent.append({{"name", "Default"}});
    const int64_t pk = parent.value(1, "pk").toInt();
    QStringList names = {"Category", "Subcategory", "Type", "Material", "Date", "Origin", "Maker", "Inscription",
                         "Title", "Subject", "Description", "Features", "Provenance", "Condition", "Measurements"};
    for (int i = 1; i <= 8; ++i)
        names << QString("Flex %1").arg(i);
    for (const QString &n : names)
        child.append({{"fk", pk}, {"old_name", n}, {"new_name", n}});
}

void fillMasterStructure(Table &t)
{
    for (const store::schema::MasterRow &r : store::schema::masterStructureRows())
        t.append({{"table_name", r.table},
                  {"shared", r.shared},
                  {"field_name", r.field},
                  {"field_type", QString(QChar(r.type))},
                  {"field_len", r.len},
                  {"field_dec", r.dec},
                  {"field_step", r.step}});
}

void fillCategories(Table &t, const std::vector<std::pair<const char *, const char *>> &rows)
{
    for (const auto &[name, desc] : rows)
        t.append({{"category", name}, {"cat_desc", desc}, {"show", true}});
}

// A title page that suits any appraisal: the report fills the merge codes
// with the client's, the appraisal's and the practice's details.
const char *const kTitlePage = R"rtf({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Arial;}}
\pard\qc\f0\fs24\par\par\par
\fs56\b Appraisal Report\b0\par
\fs28\par <valuationtype>\par\par\par
\fs24 Prepared for\par
\fs32 <fullname>\par\par
\fs24 Effective date: <effectivedate>\par\par\par
Prepared by\par
\fs28 <appraisername>\par
\fs24 <appraisercompany>\par
}
)rtf";

} // namespace

void put(Row &row, const std::string &name, const Value &value)
{
    for (auto &[n, v] : row)
        if (n == name) {
            v = value;
            return;
        }
    row.emplace_back(name, value);
}

Row defaultPreferences()
{
    return {
        // Two valuations: the replacement value an insurer schedules, and the
        // fair market value beside it. Quantity times value each is offered for both.
        {"appr_type", "Replacement Value"},
        {"val1", "Fair Market Value"},
        {"use_val", true},
        {"use_val1", true},
        {"calc_val", true},
        {"calc_val1", true},
        {"use_noval", true},
        // Automatic object numbers, ordered by number; both counters start at 1.
        {"nextobjno", 1},
        {"nextserial", 1},
        {"use_cat", true},
        {"use_sub", true},

        {"report_f", "Use Report Format A"},
        {"rep_font", "Arial"},
        {"rep_title", "Object Detail Report Section"},
        {"sum_title", "Summary Totals by Category"},
        {"sub_title", "Summary Totals by SubCategory"},
        {"set_title", "Set Details Report Section"},
        {"com_title", "Comparables Report Section"},
        {"uspap_titl", "Letter of Transmittal"},
        {"cert_titl", "Certification"},
        {"img_title", "More Images Report Section"},
        {"ti_uspap", "Transmittal Report Section"},
        {"ti_cert", "Certification"},
        {"ti_cov", "Cover Documents Report Section"},
        {"ti_valsum", "Value Summary"},
        {"ti_sum", "Summary Totals Report Section"},
        {"ti_det", "Object Detail Report Section"},
        {"ti_com", "Comparables Report Section"},
        {"ti_set", "Set Details Report Section"},
        {"ti_img", "More Images Report Section"},
        {"ti_addimg", "Addendum Images Report Section"},
        {"ti_glo", "Glossary Report Section"},
        {"ti_maker", "Artist/Maker Report Section"},
        {"ti_add", "Addendum Report Section"},
        {"ti_index", "Index"},
        {"titlepg", kTitlePage},

        // Every section a full report has; the additional appraisers' page
        // only prints once a name is entered, so it starts off.
        {"use_title", true},
        {"use_toc", true},
        {"use_uspap", true},
        {"use_certs", true},
        {"use_cov_pg", true},
        {"use_summ", true},
        {"print_sub", true},
        {"use_valsum", true},
        {"print_com", true},
        {"p_set", true},
        {"p_images", true},
        {"p_addimg", true},
        {"p_gloss", true},
        {"p_maker", true},
        {"p_addendum", true},
        {"p_index", true},
        {"indx_ord", true},

        // Each object on its own page with its values and quantity, the
        // report date and client in the header, the appraiser in the footer.
        // The banner stays off until the practice has one.
        {"p_newpage", true},
        {"p_values", true},
        {"p_qty", true},
        {"use_line", true},
        {"use_appby", true},
        {"p_date", true},
        {"p_effdate", true},
        {"p_prepared", true},
        {"p_app_nam", true},
        {"p_app_comp", true},
        {"p_app_ph", true},
        {"p_app_mail", true},
        {"show_prof", false},
    };
}

void writeTemplates(const QString &folder)
{
    QDir().mkpath(folder);
    using store::schema::TableDef;
    std::vector<const TableDef *> all;
    for (const TableDef &t : store::schema::sharedTables())
        all.push_back(&t);
    for (const TableDef &t : store::schema::appraisalTables())
        all.push_back(&t);
    for (const TableDef *def : all) {
        auto t = createTable(folder, *def);
        const QString n = def->name;
        if (n == "company")
            fillCompany(*t);
        else if (n == "database")
            t->append({{"database", "SAMPLE"}, {"descript", "Sample Appraisal"}, {"show", true}});
        else if (n == "master_structure")
            fillMasterStructure(*t);
        else if (n == "category")
            fillCategories(*t, {{"Art", "Paintings, prints and drawings"},
                                {"Ceramics", "Porcelain, pottery and stoneware"},
                                {"Clocks", "Clocks and watches"},
                                {"Furniture", "Case pieces, seating and tables"},
                                {"Glass", "Art glass and table glass"},
                                {"Jewelry", "Jewelry and gemstones"},
                                {"Rugs", "Rugs and textiles"},
                                {"Silver", "Sterling, coin silver and plate"},
                                {"Collectibles", "Collectibles"},
                                {"Household", "Household contents"}});
        else if (n == "scategory")
            fillCategories(*t, {{"American", "Made in America"},
                                {"English", "Made in England"},
                                {"French", "Made in France"},
                                {"Chinese", "Made in China"},
                                {"Contemporary", "Made after 1950"},
                                {"Antique", "Made over 100 years ago"}});
        else if (n == "glossarylibtype")
            for (const char *type : {"General", "Art", "Ceramics", "Furniture", "Glass", "Jewelry", "Silver", "Textiles"})
                t->append({{"type", type}, {"use", true}});
        else if (n == "preferences")
            t->append(defaultPreferences()); // `img_loc` stays empty: a new appraisal gets the Pictures folder
        else if (n == "labels")
            t->appendBlank(); // one-row table, every reader takes the first row; empty captions are the built-in ones
        else if (n == "login") // the first account; its first login chooses its password
            t->append({{"userid", "admin"}, {"name", "Administrator"}});
        else if (n == "appraiserinfo") // the first administrator, as an upgraded folder has it
            t->append({{"name", "Administrator"}, {"username", "admin"}, {"admin", true}});
    }
    // The user's word lists of the spell check, empty.
    for (const char *words : {"words1", "words2", "words3"})
        platform::spell::createWordTable(folder + '/' + words + ".dbf");
    // field_labels_* need each other's keys.
    auto parent = Table::open(folder + "/field_labels_parent.dbf", OpenMode::Exclusive);
    auto child = Table::open(folder + "/field_labels_child.dbf", OpenMode::Exclusive);
    fillFieldLabels(*parent, *child);
}

void writeInstallation(const QString &folder)
{
    for (const char *sub : {"default", "reports", "viewerprogs", "sampledata"}) {
        QDir d(folder + '/' + sub);
        d.removeRecursively();
        if (!QDir().mkpath(d.path()))
            throw common::Error("Cannot make " + d.path().toStdString());
    }
    writeProgramPictures(folder);
    writeTemplates(folder + "/default");
    writePictures(folder + "/default");
    writeSampleReports(folder + "/default");
    writeSampleData(folder + "/sampledata");
}

} // namespace install
