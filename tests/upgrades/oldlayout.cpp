#include "oldlayout.h"

#include "common/errors.h"
#include "platform/dbf/table.h"
#include "store/schema.h"

#include <QDir>
#include <QFile>

#include <map>
#include <set>

namespace upgradetest {

using platform::dbf::Decimal;
using platform::dbf::FieldDef;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

void put(QByteArray &b, int at, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// Where a table lives in the data folder.
enum Place : unsigned { Template = 1, Shared = 2, Appraisal = 4 };
constexpr unsigned TS = Template | Shared;
constexpr unsigned TA = Template | Appraisal;

struct Added {
    const char *table;
    unsigned places;
    QStringList columns;
};

QStringList numbered(const QString &stem, int first, int last, const QString &suffix = {})
{
    QStringList out;
    for (int i = first; i <= last; ++i)
        out << stem + QString::number(i) + suffix;
    return out;
}

QStringList comparableGroups()
{
    QStringList out;
    for (int g = 1; g <= 3; ++g)
        for (const char *c : {"cosource", "codate", "covalue", "coimage", "p_co"})
            out << c + QString::number(g);
    return out;
}

QStringList partyCards()
{
    QStringList out;
    for (const char *card : {"m_da_", "m_pa_", "m_sh_"})
        for (const char *c : {"fname", "lname", "comp", "add1", "add2", "city", "st", "zip", "cty", "ph1", "ph2",
                              "fax", "nick", "title", "email", "web", "case", "comm", "note"})
            out << QString(card) + c;
    return out;
}

QStringList sortCopies()
{
    QStringList out = {"itype", "imat", "idate", "iorigin", "imaker", "iinsc", "ititle", "isubject", "idesc",
                       "ifeature", "iprov", "icond", "imeas"};
    return out + numbered("iflex", 1, 8);
}

// The columns the upgrade steps add, by table and place, as the steps'
// tables list them.
const std::vector<Added> &addedByTheSteps()
{
    static const std::vector<Added> added = {
        // 4.0.0
        {"company", TS, {"backuprem"}},
        {"preferences", TA, {"use_noval", "use_toc", "ti_uspap", "ti_add"}},
        {"object", TA, comparableGroups()},
        {"customer", TA,
         QStringList{"addendum1t", "addendum2t", "cover1", "cover1t", "cover2", "cover2t", "cover3", "cover3t"}
             + partyCards()},
        // 4.0.0 parts 2 to 7
        {"customer", TA,
         {"biblio_ord", "resour_ord", "add1_ord", "add2_ord", "priv_ord", "limit_ord", "profil_ord", "addimg_ord"}},
        {"object", TA, {"covaluet1", "covaluet2", "covaluet3", "guid"}},
        {"preferences", TA, {"print_sub", "sub_title", "print_com", "com_title", "ti_com", "use_title"}},
        // 4.0.1
        {"database", TS, {"noadd", "lastopen"}},
        {"company", TS, {"multi", "noadd"}},
        {"customer", TA, {"scope", "scopet"}},
        {"object", TA, {"appraiser", "complete", "mcosource1", "mcosource2", "mcosource3"}},
        {"preferences", TA, {"appraiser", "titlepg", "gtitlepg"}},
        {"appraiserinfo", TS, {"username", "password", "admin", "email", "affilate", "image"}},
        // 4.0.2 to 4.1.4
        {"quick", TS,
         {"title", "cvaltype2", "cvaltypeo2", "ivalue2", "luseval2", "lcodesc2", "codesc2", "mcover2", "label"}},
        {"company", TS, {"playsound"}},
        {"preferences", TA, {"val3", "val4", "use_val3", "use_val4"}},
        {"object", TA, {"val3", "val4"}},
        // 4.3.6 and 4.3.7
        {"preferences", TA, {"use_val"}},
        {"customer", TA, {"cover4", "cover4t", "cover5", "cover5t"}},
        {"object", TA, sortCopies()},
        // 5.0.0 to 5.0.9
        {"company", TS, {"first_time", "version", "m_img_loc", "img_prmpt", "high_dpi"}},
        {"comparable", TA, {"cappserial", "app_id"}},
        {"object", TA, {"cappserial", "inc_maker", "compno", "idxentry"}},
        {"objectset", TA, {"cappserial", "app_id"}},
        {"preferences", TA, {"ti_maker", "p_maker", "p_index", "ti_index"}},
        {"customer", TA,
         {"bibliot", "resourcet", "privacyt", "limitt", "profilet", "m_edec", "m_ecomp", "m_ed_addr", "m_ed_city",
          "m_ed_state", "m_ed_post", "m_ed_ctry", "m_ed_ph1", "m_ed_ph2", "m_ed_fax", "m_ed_email", "m_ed_rel",
          "m_ed_note"}},
        // 5.1.1 to 5.1.8
        {"preferences", TA, QStringList{"use_valsum", "ti_valsum", "indx_ord"} + numbered("calc_val", 1, 4) + QStringList{"calc_val"}},
        {"company", TS, {"reporte", "wstate", "wheight", "wwidth", "wtop", "wleft"}},
        {"researchstruct", Shared, {"cappserial"}},
        {"object", TA, QStringList{"val_each", "use_calc"} + numbered("val_each", 1, 4) + numbered("use_calc", 1, 4)},
        // 6.0.0 to 6.0.2
        {"customer", TA, {"insp_date"}},
        {"database", TS, {"include"}},
        {"company", TS, {"is_word", "is_excel", "is_out"}},
        {"object", TA, numbered("image", 4, 6) + numbered("image", 4, 6, "c")},
        {"preferences", TA, {"p_set"}},
        {"researchstruct", TS, {"nvalue5"}},
        {"customer", TA,
         {"capp_use", "cprop_type", "cprop_name", "cprop_add", "cprop_add2", "cprop_city", "cprop_st", "cprop_zip",
          "cpurp", "cint_use", "cint_usr", "cpremise", "m_ocond", "cert"}},
        {"object", TA, {"approach"}},
        {"preferences", TA, {"use_cat", "cert_titl", "ti_cert"}},
    };
    return added;
}

// The tables the steps create where they are missing.
const std::map<QString, unsigned> &createdByTheSteps()
{
    static const std::map<QString, unsigned> created = {
        {"attach", TA},      {"quick", TS},    {"comparable", TA},          {"prospect", TS},
        {"biblio", TS},      {"c_props", TS},  {"field_labels_parent", TS}, {"field_labels_child", TS},
        {"maker", TA},       {"makerlib", TS}, {"attachobj", TA},           {"sql_log", TS},
        {"appraiserinfo", Template},
    };
    return created;
}

std::set<QString> strippedColumns(const QString &table, Place place)
{
    std::set<QString> out;
    for (const Added &a : addedByTheSteps())
        if (table == a.table && (a.places & place))
            for (const QString &c : a.columns)
                out.insert(c.toLower());
    return out;
}

// The older type of a column whose type a step changes.
FieldDef olderType(const QString &table, Place place, const FieldDef &f)
{
    const QString name = QString::fromStdString(f.name);
    if (table == "object" && name == "quantity")
        return FieldDef::numeric(f.name, 10, 2);
    if (table == "preferences" && name == "rep_font")
        return FieldDef::character(f.name, 20);
    if (table == "errorlog" && name == "program" && place == Shared)
        return FieldDef::character(f.name, 50);
    if (table == "login" && name == "password")
        return FieldDef::character(f.name, 10);
    return f;
}

// The old layout of a schema table in `place`, with `keep` columns the steps
// add but this folder has already.
std::vector<FieldDef> oldFields(const store::schema::TableDef &def, Place place, const QStringList &keep = {})
{
    const std::set<QString> stripped = strippedColumns(def.name, place);
    std::vector<FieldDef> out;
    for (const FieldDef &f : def.fields) {
        const QString name = QString::fromStdString(f.name).toLower();
        if (stripped.count(name) && !keep.contains(name))
            continue;
        out.push_back(olderType(def.name, place, f));
    }
    return out;
}

std::shared_ptr<Table> makeOld(const QString &folder, const store::schema::TableDef &def, Place place,
                               const QStringList &keep = {})
{
    return Table::create(folder + '/' + def.name + ".dbf", oldFields(def, place, keep));
}

bool createdIn(const QString &table, Place place)
{
    const auto it = createdByTheSteps().find(table);
    return it != createdByTheSteps().end() && (it->second & place);
}

QString text(int words, int seed)
{
    static const char *vocabulary[] = {"walnut", "carved", "drawer", "brass", "veneer", "inlaid", "oak", "mahogany",
                                       "bracket", "feet", "original", "finish", "wear", "period", "American", "case"};
    QStringList out;
    for (int i = 0; i < words; ++i)
        out << vocabulary[(seed * 7 + i * 3) % 16];
    return out.join(' ');
}

// An object row of an appraisal; with `groups` the old comparables too.
std::vector<std::pair<std::string, Value>> objectRow(int n, const QString &app, bool groups)
{
    std::vector<std::pair<std::string, Value>> row = {
        {"id", n},
        {"id_own", QString("OWN-%1").arg(n)},
        {"serialno", n},
        {"app_id", app},
        {"category", "Furniture"},
        {"type", QString("Chest %1").arg(n)},
        {"material", "Walnut"},
        {"descriptio", text(60, n)}, // longer than 200 characters
        {"features", text(8, n + 1)},
        {"value", Decimal(125000 * n, 2)},
        {"quantity", Decimal(n == 2 ? 250 : 300, 2)}, // 2.50 and 3.00
        {"image1", QString("C:\\Pics\\%1.jpg").arg(n)},
    };
    if (groups)
        for (int g = 1; g <= 3; ++g) {
            // The second object's second comparable has a date and value but no source.
            const bool source = !(n == 2 && g != 1);
            if (source)
                row.emplace_back("cosource" + std::to_string(g), QString("Sale %1.%2").arg(n).arg(g));
            row.emplace_back("codate" + std::to_string(g), platform::dbf::Date(2001, g, n));
            row.emplace_back("covalue" + std::to_string(g), Decimal(1000 * g + n, 0));
            row.emplace_back("covaluet" + std::to_string(g), "Fair Market Value");
            row.emplace_back("coimage" + std::to_string(g), QString("C:\\Pics\\c%1%2.jpg").arg(n).arg(g));
            row.emplace_back("p_co" + std::to_string(g), false);
        }
    return row;
}

void writeAppraisal(const QString &folder, const QString &name, int objects, bool estate)
{
    QDir().mkpath(folder);
    const QStringList estateKeeps =
        comparableGroups() + QStringList{"covaluet1", "covaluet2", "covaluet3", "biblio_ord"};
    for (const store::schema::TableDef &def : store::schema::appraisalTables()) {
        if (createdIn(def.name, Appraisal))
            continue;
        auto t = makeOld(folder, def, Appraisal, estate ? estateKeeps : QStringList{});
        if (def.name == "object") {
            for (int n = 1; n <= objects; ++n)
                t->append(objectRow(n, name, estate));
            if (estate && objects >= 3)
                t->deleteRow(3);
        } else if (def.name == "objectset") {
            for (int n = 1; n <= objects; ++n)
                t->append({{"serialno", n}, {"id", n}, {"own_id", QString("OWN-%1").arg(n)}, {"desc", "a pair"}});
        } else if (def.name == "customer") {
            std::vector<std::pair<std::string, Value>> row = {{"firstname", "Ann"}, {"lastname", name}};
            if (estate)
                row.emplace_back("biblio_ord", 5);
            t->append(row);
        } else if (def.name == "preferences") {
            t->append({{"appr_type", "Replacement Value"}, {"rep_font", "Arial"}});
        } else if (def.name == "labels") {
            t->appendBlank();
        } else if (def.name == "glossary") {
            t->append({{"type", "General"}, {"term", "Veneer"}, {"define", "A thin layer of wood."}});
            t->append({{"type", "General"}, {"term", "Gone"}, {"define", "Deleted long ago."}});
            t->deleteRow(2);
        }
    }
}

void writeTemplateFolder(const QString &folder)
{
    QDir().mkpath(folder);
    for (const auto *list : {&store::schema::sharedTables(), &store::schema::appraisalTables()})
        for (const store::schema::TableDef &def : *list) {
            if (createdIn(def.name, Template))
                continue;
            auto t = makeOld(folder, def, Template);
            if (def.oneRow && def.name != "customer")
                t->appendBlank();
            if (def.name == "preferences")
                t->setValues(1, {{t->fieldIndex("rep_font"), QString("Arial")}});
            if (def.name == "database")
                t->append({{"database", "SAMPLE"}, {"descript", "Sample Appraisal"}, {"show", true}});
            if (def.name == "glossary" || def.name == "glossarylib") {
                t->append({{"type", "General"}, {"term", "Kept"}});
                t->append({{"type", "General"}, {"term", "Dropped"}});
                t->deleteRow(2);
            }
        }
}

void writeSharedFolder(const QString &folder, const QStringList &catalogue)
{
    QDir().mkpath(folder);
    for (const store::schema::TableDef &def : store::schema::sharedTables()) {
        if (createdIn(def.name, Shared) || def.name == "updlog" || def.name == "importlog")
            continue;
        auto t = makeOld(folder, def, Shared);
        const QString n = def.name;
        if (n == "company")
            t->append({{"firstname", "Jane"}, {"lastname", "Appraiser"}, {"lastdb", "ESTATE"}});
        else if (n == "database")
            for (const QString &name : catalogue)
                t->append({{"database", name}, {"descript", name + " appraisal"}, {"show", true}});
        else if (n == "appraiserinfo")
            t->append({{"name", "Jane Appraiser"}, {"lastdb", "ESTATE"}});
        else if (n == "login")
            t->append({{"userid", "jdoe"}, {"password", "secret"}, {"name", "Jane"}});
        else if (n == "template")
            for (const char *type : {"CERTIFICATION ", "Certifications", "Certification of value", " certification",
                                     "Transmittal", "Limiting Conditions"})
                t->append({{"type", QString(type)}, {"descriptio", QString(type).trimmed()}});
        else if (n == "glossarylib") {
            t->append({{"type", "General"}, {"term", "Kept"}});
            t->append({{"type", "General"}, {"term", "Dropped"}});
            t->deleteRow(2);
        } else if (n == "errorlog")
            t->append({{"program", QString("an older program name of forty-odd characters")}});
        else if (n == "category")
            t->append({{"category", "Furniture"}, {"show", true}});
    }
}

// The research archive's older table: the research key columns its tags
// are built on and a few descriptive ones.
void writeArchive(const QString &folder)
{
    QDir().mkpath(folder);
    auto t = Table::create(folder + "/objectarchive.dbf",
                           {FieldDef::character("app_id", 30), FieldDef::numeric("id", 9),
                            FieldDef::numeric("serialno", 10), FieldDef::character("category", 30),
                            FieldDef::currency("value"), FieldDef::memo("type"), FieldDef::memo("descriptio")});
    t->append({{"app_id", "ESTATE"}, {"id", 1}, {"serialno", 1}, {"category", "Furniture"}, {"type", "Chest"}});
}

} // namespace

QByteArray cdxWithTags(QStringList tags)
{
    constexpr int kKey = 10;
    std::sort(tags.begin(), tags.end());
    QByteArray file(1024, '\0');
    put(file, 0, 512, 4);
    put(file, 4, 0xFFFFFFFFu, 4);
    put(file, 12, kKey, 2);
    file[14] = char(0xE0);
    file[15] = 1;
    const int node = 512;
    put(file, node, 3, 2); // root and leaf
    put(file, node + 2, uint32_t(tags.size()), 2);
    put(file, node + 4, 0xFFFFFFFFu, 4);
    put(file, node + 8, 0xFFFFFFFFu, 4);
    put(file, node + 14, 0xFFFF, 4);
    file[node + 18] = 0x0F;
    file[node + 19] = 0x0F;
    file[node + 20] = 16;
    file[node + 21] = 4;
    file[node + 22] = 4;
    file[node + 23] = 3;
    QByteArray previous;
    int end = 512;
    for (int i = 0; i < tags.size(); ++i) {
        const QByteArray key = tags[i].toUpper().toLatin1().leftJustified(kKey, ' ');
        int dup = 0;
        while (dup < kKey && dup < previous.size() && key[dup] == previous[dup] && dup < 15)
            ++dup;
        int trail = 0;
        while (trail < kKey - dup && key[kKey - 1 - trail] == ' ')
            ++trail;
        const int stored = kKey - dup - trail;
        end -= stored;
        for (int k = 0; k < stored; ++k)
            file[node + end + k] = key[dup + k];
        put(file, node + 24 + i * 3, uint32_t(1024 + i) | uint32_t(dup) << 16 | uint32_t(trail) << 20, 3);
        previous = key;
    }
    return file;
}

QStringList oldestAppraisals(const OldestOptions &options)
{
    QStringList names;
    for (int i = 1; i <= options.appraisals; ++i)
        names << (i == 1 ? QString("ESTATE") : i == 2 ? QString("SMITH") : QString("APPR%1").arg(i, 2, 10, QChar('0')));
    return names;
}

void writeOldestLayout(const QString &datafolder, const OldestOptions &options)
{
    const QStringList appraisals = oldestAppraisals(options);
    QStringList catalogue = appraisals + QStringList{"GONE", "NOOBJ"};
    if (options.sample) {
        catalogue.prepend("SAMPLE");
        writeAppraisal(datafolder + "/sample", "SAMPLE", options.objects, false);
    }
    writeTemplateFolder(datafolder + "/default");
    // The index file of the older set details, without the tag on own number and serial number.
    QFile cdx(datafolder + "/default/objectset.cdx");
    if (!cdx.open(QIODevice::WriteOnly) || cdx.write(cdxWithTags({"SERIALNO", "ID", "OWN_ID"})) < 0)
        throw common::Error("Cannot write " + cdx.fileName().toStdString());
    writeSharedFolder(datafolder + "/sharedfiles", catalogue);
    writeArchive(datafolder + "/archive");
    for (int i = 0; i < appraisals.size(); ++i)
        writeAppraisal(datafolder + '/' + appraisals[i], appraisals[i], options.objects, i == 0);
    // A folder the catalogue names that holds no object table: no step touches it.
    QDir().mkpath(datafolder + "/NOOBJ");
    makeOld(datafolder + "/NOOBJ", store::schema::require("customer"), Appraisal)->append({{"lastname", "Noobj"}});
}

QStringList schemaDifferences(const QString &path, const QString &table)
{
    QStringList out;
    const store::schema::TableDef &def = store::schema::require(table);
    auto t = Table::open(path, OpenMode::ReadOnly);
    const platform::dbf::Structure &st = t->structure();
    std::set<QString> declared;
    for (const FieldDef &f : def.fields) {
        declared.insert(QString::fromStdString(f.name).toLower());
        const int i = st.indexOf(f.name);
        if (i < 0) {
            out << QString::fromStdString(f.name) + " missing";
            continue;
        }
        const FieldDef &got = st.field(i);
        if (got.type != f.type || got.width != f.width || got.decimals != f.decimals || got.nullable != f.nullable)
            out << QString("%1 is %2(%3,%4)%5, the schema says %6(%7,%8)%9")
                       .arg(QString::fromStdString(f.name))
                       .arg(QChar(got.type))
                       .arg(got.width)
                       .arg(got.decimals)
                       .arg(got.nullable ? " null" : "")
                       .arg(QChar(f.type))
                       .arg(f.width)
                       .arg(f.decimals)
                       .arg(f.nullable ? " null" : "");
    }
    for (const FieldDef &f : st.fields())
        if (!declared.count(QString::fromStdString(f.name).toLower()))
            out << QString::fromStdString(f.name) + " not declared";
    return out;
}

QStringList archiveAdditions()
{
    QStringList out = {"nvalue1", "nvalue2", "nvalue3", "nvalue4", "covaluet1", "covaluet2", "covaluet3", "guid",
                       "val3",    "val4"};
    out += comparableGroups();
    out += numbered("nlabflex", 1, 8);
    out += QStringList{"nlabtype", "nlabmat",  "nlabdate", "nlaborigin", "nlabmaker", "nlabinsc", "nlabtitle", "nlabsub",
                       "nlabdesc", "nlabprov", "nlabcond", "nlabmeas",   "nlabfeat",  "nlabcat",  "nlabscat"};
    return out;
}

} // namespace upgradetest
