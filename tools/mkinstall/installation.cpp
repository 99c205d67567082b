#include "installation.h"

#include "common/errors.h"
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

} // namespace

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
        else if (n == "preferences" || n == "labels")
            t->appendBlank(); // one-row tables: every reader takes the first row
    }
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
    writeTemplates(folder + "/default");
    writePictures(folder + "/default");
    writeSampleData(folder + "/sampledata");
}

} // namespace install
