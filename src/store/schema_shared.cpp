// The tables of `sharedfiles`, in their fully upgraded layout, and the
// network configuration table. The spell-check word lists, the platform's
// resource table and the auto-completion store are not declared here: their
// layouts belong to the components that keep them.

#include "store/schema.h"
#include "store/schema_builders.h"

#include <algorithm>
#include <string>

namespace store::schema {

namespace {
using namespace builders;

// A stored password is a salted hash string (the hash library's own text
// form, algorithm and parameters included), never the password itself.
constexpr int kPasswordWidth = 128;

// The appraiser or firm using the installation, and the program-wide settings.
TableDef company()
{
    TableDef t = makeTable("company", Location::Shared, true);
    t.fields = {C("orgname", 40),   C("firstname", 15),  C("lastname", 20),   C("suffix", 10),     C("affiliate", 70),
                C("address", 80),   C("city", 30),       C("state", 2),       C("postalcode", 10), C("country", 15),
                C("workphone", 14), C("homephone", 14),  C("fax", 14),        C("emailname", 55),  C("website", 45),
                M("sig"),           M("sigd"),           M("banner"),         C("lastdb", 30),     L("multi"),
                L("uselog"),        L("backuprem"),      L("playsound"),      M("m_img_loc"),      L("img_prmpt"),
                L("high_dpi"),      L("reportprev"),     L("reporte"),        L("is_word"),        L("is_excel"),
                L("is_out"),        C("search_web", 10), I("wstate"),         I("wtop"),           I("wleft"),
                I("wwidth"),        I("wheight"),        N("rtblicense", 10), L("first_time"),     C("version", 6),
                L("show_prof"),     L("noadd")};
    t.tags = {on("orgname")};
    return t;
}

// The appraisal catalogue: one row per appraisal folder.
TableDef database()
{
    TableDef t = makeTable("database", Location::Shared);
    t.fields = {C("database", 30), C("descript", 40), L("show"), L("noadd"), L("include"), T("lastopen")};
    t.tags = {tag("database", "UPPER(database)")};
    return t;
}

// The appraisers; in multi-user mode also the user accounts.
TableDef appraiserinfo()
{
    TableDef t = makeTable("appraiserinfo", Location::Shared);
    t.fields = {Auto("id"),
                C("name", 80),
                C("suffix", 10),
                C("affilate", 70),
                C("address", 80),
                C("city", 30),
                C("state", 2),
                C("postalcode", 10),
                C("country", 15),
                C("workphone", 20),
                C("homephone", 20),
                C("fax", 20),
                C("email", 40),
                C("website", 100),
                C("lastdb", 30),
                C("username", 10),
                C("password", kPasswordWidth),
                L("admin"),
                M("sig"),
                M("sigd"),
                M("image")};
    t.tags = {on("id"), on("name")};
    return t;
}

// The single-user login accounts.
TableDef login()
{
    TableDef t = makeTable("login", Location::Shared);
    t.fields = {C("userid", 10), C("password", kPasswordWidth), C("name", 25)};
    t.tags = {on("userid")};
    return t;
}

// `category` and `scategory` share one layout. A name is stored in
// `object.category` or `object.subcat`, so it is as wide as they are.
TableDef categories(const char *name)
{
    TableDef t = makeTable(name, Location::Shared);
    t.fields = {C("category", 30), C("cat_desc", 60), L("show")};
    t.tags = {tag("category", "UPPER(category)")};
    return t;
}

// The document library: texts for the report sections.
TableDef templates()
{
    TableDef t = makeTable("template", Location::Shared);
    t.fields = {I("id"), C("type", 30), C("descriptio", 60), M("content"), T("last_spell")};
    t.tags = {on("id"), on("type")};
    return t;
}

TableDef glossarylib()
{
    TableDef t = makeTable("glossarylib", Location::Shared);
    t.fields = {C("type", 50), C("term", 100), M("define")};
    t.tags = {tag("type", "UPPER(type)"), tag("term", "UPPER(term)"), tag("typeterm", "UPPER(type) + UPPER(term)")};
    return t;
}

TableDef glossarylibtype()
{
    TableDef t = makeTable("glossarylibtype", Location::Shared);
    t.fields = {C("type", 50), L("use")};
    t.tags = {tag("type", "UPPER(type)")};
    return t;
}

// The artist/maker library. The upgrade that creates it builds `pk` beside `term`.
TableDef makerlib()
{
    TableDef t = makeTable("makerlib", Location::Shared);
    t.fields = {Auto("pk"), C("term", 50), C("date", 50), M("define"), M("image")};
    t.tags = {on("pk"), tag("term", "UPPER(term)")};
    return t;
}

TableDef biblio()
{
    TableDef t = makeTable("biblio", Location::Shared);
    t.fields = {Auto("pk"),      C("author", 225),    C("title", 225),     C("subtitle", 225), C("edition", 225),
                C("place", 225), C("publisher", 225), C("userdef01", 225), C("pub_date", 4),   L("note")};
    t.tags = {on("pk"), on("author"), on("title"), tag("pubdate", "pub_date")};
    return t;
}

// Autotext entries of the object page's descriptive fields.
TableDef stdtext()
{
    TableDef t = makeTable("stdtext", Location::Shared);
    t.fields = {Auto("itxtpk"), C("ctxtcode", 3), C("ctxttext", 120)};
    t.tags = {on("ctxtcode"), {"itktpk", "itxtpk", true}};
    return t;
}

TableDef timeEntries()
{
    TableDef t = makeTable("time", Location::Shared);
    t.fields = {Auto("id"),       C("app_id", 30),  D("date"),    C("desc", 200),
                N("hours", 7, 2), N("rate", 12, 2), L("billable")};
    t.tags = {on("app_id"), on("date"), on("id")};
    return t;
}

TableDef expense()
{
    TableDef t = makeTable("expense", Location::Shared);
    t.fields = {Auto("expenseid"),   C("employeeid", 15), C("app_id", 30), C("categoryid", 15),
                C("expenstype", 20), C("purposeexp", 50), M("descexpens"), Y("amtspent"),
                Y("advamount"),      D("datepurch"),      D("datesubmit"), C("pymtmethod", 15)};
    t.tags = {on("expenseid")};
    return t;
}

TableDef expcat()
{
    TableDef t = makeTable("expcat", Location::Shared);
    t.fields = {C("categoryid", 15), M("desc")};
    t.tags = {on("categoryid")};
    return t;
}

TableDef exptype()
{
    TableDef t = makeTable("exptype", Location::Shared);
    t.fields = {C("expenstype", 20), M("desc")};
    t.tags = {on("expenstype")};
    return t;
}

// Prospective clients. The names and widths are those of the client fields of
// `customer`, so a prospect is copied into a new appraisal's client row by name.
TableDef prospect()
{
    TableDef t = makeTable("prospect", Location::Shared);
    t.fields = {Auto("customerid"), C("firstname", 60), C("lastname", 60), C("company", 30), C("address1", 30),
                C("address2", 30),  C("city", 30),      C("state", 2),     C("zip", 10),     C("country", 15),
                C("contname", 20),  C("phone1", 14),    C("phone2", 14),   C("fax", 14),     C("cell", 14),
                C("conttitle", 15), M("note"),          C("email", 40),    C("website", 40), C("comment", 25),
                Y("rate"),          Y("fee"),           D("datestart")};
    t.tags = {on("customerid"), on("firstname"), on("lastname"),
              on("company"),    on("datestart"), tag("ulastname", "UPPER(lastname)")};
    return t;
}

// Quick appraisals, one row each.
TableDef quick()
{
    TableDef t = makeTable("quick", Location::Shared);
    t.fields = {Auto("id"),      C("cname", 45),   C("caddr1", 40),    C("caddr2", 40),     C("ccity", 30),
                C("cstate", 2),  C("cpostal", 11), C("cphone", 14),    C("cphone2", 14),    C("cemail", 60),
                C("title", 50),  M("mnotes"),      Y("ifee"),          C("cvaltype", 50),   C("cvaltypeo", 50),
                Y("ivalue"),     L("luseval2"),    C("cvaltype2", 50), C("cvaltypeo2", 50), Y("ivalue2"),
                D("deffdate"),   M("mcover"),      M("mcover2"),       L("luseesig"),       M("mesigdiscl"),
                M("mesigimage"), C("cotype", 90),  M("codesc"),        L("lcodesc2"),       M("codesc2"),
                C("label", 20),  M("mpict1"),      M("mpict2"),        M("mpict3")};
    t.tags = {on("id")};
    return t;
}

// Named sets of object field captions and their rows.
TableDef fieldLabelsParent()
{
    TableDef t = makeTable("field_labels_parent", Location::Shared);
    t.fields = {Auto("pk"), C("name", 15)};
    t.tags = {on("pk"), on("name")};
    return t;
}

TableDef fieldLabelsChild()
{
    TableDef t = makeTable("field_labels_child", Location::Shared);
    t.fields = {Auto("pk"), I("fk"), C("old_name", 15), C("new_name", 15)};
    t.tags = {on("pk"), on("fk")};
    return t;
}

// The saved column layout of the fast entry grid; it has no tags.
TableDef cProps()
{
    TableDef t = makeTable("c_props", Location::Shared);
    t.fields = {C("colname", 30), N("colwidth", 15), I("colorder"), N("rowheight", 15)};
    return t;
}

// The data dictionary the integrity check adds missing columns from.
TableDef masterStructure()
{
    TableDef t = makeTable("master_structure", Location::Shared);
    t.fields = {C("table_name", 30), L("shared"),       C("field_name", 10), C("field_type", 1),
                N("field_len", 3),   N("field_dec", 2), N("field_step", 3)};
    t.tags = {on("table_name"), on("field_name"), on("shared")};
    return t;
}

// No rows: its columns are the research database's working list, the columns
// of `object` (`cappserial` among them) with the appraisal's five valuation
// names and the captions of the object fields.
TableDef researchstruct()
{
    TableDef t = makeTable("researchstruct", Location::Shared);
    const auto &tables = appraisalTables();
    auto object = std::find_if(tables.begin(), tables.end(), [](const TableDef &d) { return d.name == "object"; });
    t.fields = object->fields;
    for (int i = 1; i <= 5; ++i)
        t.fields.push_back(C(nth("nvalue", i), 50));
    for (int i = 1; i <= 8; ++i)
        t.fields.push_back(C(nth("nlabflex", i), 15));
    for (const char *n : {"nlabtype", "nlabmat", "nlabdate", "nlaborigin", "nlabmaker", "nlabinsc", "nlabtitle",
                          "nlabsub", "nlabdesc", "nlabprov", "nlabcond", "nlabmeas", "nlabfeat", "nlabcat", "nlabscat"})
        t.fields.push_back(C(n, 15));
    return t;
}

TableDef errorlog()
{
    TableDef t = makeTable("errorlog", Location::Shared);
    t.fields = {T("datetime"),     C("error", 5),  M("message"), M("message1"),
                C("program", 200), C("lineno", 5), M("what")};
    t.tags = {on("datetime")};
    return t;
}

TableDef updlog()
{
    TableDef t = makeTable("updlog", Location::Shared);
    t.fields = {T("date"), M("filename")};
    t.tags = {tag("datetime", "date")};
    return t;
}

// The search log: one row per object or research search.
TableDef sqlLog()
{
    TableDef t = makeTable("sql_log", Location::Shared);
    t.fields = {Auto("pk"),         T("date"),    C("query", 10), C("subquery", 15), M("sql"),
                C("appraiser", 30), C("var1", 1), C("var2", 2),   C("var3", 1)};
    t.tags = {on("pk"), on("date")};
    return t;
}

// One row per object import; `startsn` and `endsn` let the import be undone.
TableDef importlog()
{
    TableDef t = makeTable("importlog", Location::Shared);
    t.fields = {T("datetime"), C("appraisal", 30), I("noobjects"), I("startsn"), I("endsn")};
    t.tags = {on("datetime")};
    return t;
}
} // namespace

const std::vector<TableDef> &sharedTables()
{
    static const std::vector<TableDef> tables = {
        company(),
        database(),
        appraiserinfo(),
        login(),
        categories("category"),
        categories("scategory"),
        templates(),
        glossarylib(),
        glossarylibtype(),
        makerlib(),
        biblio(),
        stdtext(),
        timeEntries(),
        expense(),
        expcat(),
        exptype(),
        prospect(),
        quick(),
        fieldLabelsParent(),
        fieldLabelsChild(),
        cProps(),
        masterStructure(),
        researchstruct(),
        errorlog(),
        updlog(),
        sqlLog(),
        importlog(),
    };
    return tables;
}

const TableDef &networkTable()
{
    static const TableDef table = [] {
        TableDef t = makeTable("network", Location::Network, true);
        t.fields = {M("location"), L("network"), L("show")};
        return t;
    }();
    return table;
}

} // namespace store::schema
