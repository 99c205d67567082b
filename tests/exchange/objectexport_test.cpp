// The spreadsheet export read back by another reader (openpyxl): headings
// from the captions and valuation names, numbers as numbers, texts as texts
// (never formulas), the objects in number order, and texts cut to a cell.

#include "exchangehome.h"

#include "exchange/objectexport.h"
#include "platform/dbf/table.h"
#include "platform/sheet/sheet.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

using namespace exchange;
using platform::dbf::Table;

namespace {

struct CellRead {
    QString type; // "n" number, "s" text, "f" formula, "" empty
    QJsonValue value;
};
using SheetRead = std::vector<std::vector<CellRead>>;

// The first worksheet as openpyxl reads it.
SheetRead readBack(const QString &path)
{
    static const char *script = R"(
import json, sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
rows = []
for row in sheet.iter_rows():
    rows.append([{"t": (c.data_type if c.value is not None else ""), "v": c.value} for c in row])
print(json.dumps(rows))
)";
    QProcess p;
    p.start(TV_PYTHON, {"-c", script, path});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    SheetRead out;
    for (const QJsonValue &row : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) {
        std::vector<CellRead> cells;
        for (const QJsonValue &c : row.toArray())
            cells.push_back({c.toObject().value("t").toString(), c.toObject().value("v")});
        out.push_back(cells);
    }
    return out;
}

class ObjectExports : public ::testing::Test, public testsupport::CatalogueHome {
protected:
    void SetUp() override
    {
        addAppraisal("Export");
        home.session.closeAll();
        home.session.global = "Export";
        reopen();
        home.messages.clear();
    }
    QString path() const { return home.path("Export objects.xlsx"); }
};

TEST_F(ObjectExports, HeadingsCellsAndOrderAsTheSpreadsheetReadsThem)
{
    platform::dbf::Cursor &prefs = home.session.area("preferences");
    prefs.replace({{"appr_type", "Fair Market Value"}, {"val1", "Replacement Value"}, {"val2", ""}, {"use_number", true}});
    home.session.area("labels").replace("desc", "Narrative");
    Table &objects = home.session.area("object").table();
    objects.append({{"id", 1}, {"id_own", "B-10"}, {"serialno", 1}, {"category", "Silver"}, {"descriptio", "=1+1"},
                    {"value", platform::dbf::Decimal(125050, 2)}, {"quantity", 3}, {"weight", platform::dbf::Decimal(1250, 2)},
                    {"acq_date", platform::dbf::Date(2024, 3, 7)}});
    objects.append({{"id", 2}, {"id_own", "A-2"}, {"serialno", 2}, {"descriptio", QString(40000, 'x')}});
    objects.append({{"id", 3}, {"id_own", "A-1"}, {"serialno", 3}, {"descriptio", "gone"}});
    objects.deleteRow(3);

    const Exported done = exportObjects(home.session, path());
    EXPECT_EQ(done.objects, 2);
    EXPECT_EQ(done.cut, QStringList{"object A-2, Narrative"}) << "the 40,000-character text is said";
    EXPECT_FALSE(QFileInfo::exists(path() + ".part"));

    const SheetRead sheet = readBack(path());
    ASSERT_EQ(sheet.size(), 3u) << "headings and the two live objects";
    const std::vector<CellRead> &h = sheet[0];
    ASSERT_EQ(h.size(), 45u);
    EXPECT_EQ(h[0].value.toString(), "Object ID");
    EXPECT_EQ(h[11].value.toString(), "Narrative") << "the appraisal's caption";
    EXPECT_EQ(h[2].value.toString(), "SubCategory");
    EXPECT_EQ(h[21].value.toString(), "Fair Market ValueEach");
    EXPECT_EQ(h[22].value.toString(), "Fair Market Value");
    EXPECT_EQ(h[23].value.toString(), "Replacement ValueEach");
    EXPECT_EQ(h[25].value.toString(), "Value 3 Each") << "an unnamed valuation";
    EXPECT_EQ(h[26].value.toString(), "Value 3");
    EXPECT_EQ(h[38].value.toString(), "Veririzev");
    EXPECT_EQ(h[44].value.toString(), "Image 6");

    // Own numbers as texts, in their order: A-2 before B-10.
    EXPECT_EQ(sheet[1][0].type, "s");
    EXPECT_EQ(sheet[1][0].value.toString(), "A-2");
    EXPECT_EQ(sheet[2][0].value.toString(), "B-10");
    const std::vector<CellRead> &b10 = sheet[2];
    EXPECT_EQ(b10[11].type, "s") << "a text that looks like a formula stays a text";
    EXPECT_EQ(b10[11].value.toString(), "=1+1");
    EXPECT_EQ(b10[22].type, "n");
    EXPECT_DOUBLE_EQ(b10[22].value.toDouble(), 1250.50);
    EXPECT_EQ(b10[31].type, "n");
    EXPECT_DOUBLE_EQ(b10[31].value.toDouble(), 3);
    EXPECT_DOUBLE_EQ(b10[32].value.toDouble(), 12.50);
    EXPECT_EQ(b10[1].value.toString(), "Silver" + QString(24, ' ')) << "the category as stored";
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains("yyyy"))
        format.replace("yy", "yyyy");
    EXPECT_EQ(b10[20].value.toString(), QDate(2024, 3, 7).toString(format)) << "a short date with the century";
    EXPECT_EQ(sheet[1][11].value.toString().size(), platform::sheet::kMaxText);

    // A filter the user set: only the objects it shows.
    home.session.area("object").setFilter(
        [](platform::dbf::Cursor &c) { return c.value("id_own").toString().trimmed() == "B-10"; });
    EXPECT_EQ(exportObjects(home.session, path()).objects, 1);
    const SheetRead filtered = readBack(path());
    ASSERT_EQ(filtered.size(), 2u);
    EXPECT_EQ(filtered[1][0].value.toString(), "B-10");
}

TEST_F(ObjectExports, AnAppraisalWithoutObjectsGivesTheHeadingRowAlone)
{
    home.session.area("preferences").replace("appr_type", "");
    EXPECT_EQ(exportObjects(home.session, path()).objects, 0);
    const SheetRead sheet = readBack(path());
    ASSERT_EQ(sheet.size(), 1u);
    EXPECT_EQ(sheet[0].size(), 45u);
    EXPECT_EQ(sheet[0][21].value.toString(), "ValueEach") << "no valuation named";
}

TEST_F(ObjectExports, AWorkbookThatCannotBeWrittenLeavesNoFile)
{
    EXPECT_THROW(exportObjects(home.session, home.path("no such folder/x.xlsx")), platform::sheet::SheetError);
    EXPECT_FALSE(QFileInfo::exists(home.path("no such folder")));
    EXPECT_TRUE(exchangetest::entriesOf(home.path("")).filter("xlsx").isEmpty());
}

} // namespace
