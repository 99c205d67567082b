#include "workspacehome.h"

#include "binding/variables.h"
#include "workspace/frame/reportfont.h"
#include "workspace/frame/statistics.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace workspace::frame;
using platform::dbf::Decimal;
using wstest::WorkspaceHome;

namespace {

Decimal money(const char *text)
{
    Decimal d;
    Decimal::parse(text, d);
    return d.rescaled(4);
}

class Statistics : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.session.area("customer").replace("customerid", "sample");
        for (const char *alias : {"time", "expense"}) {
            auto &c = home.session.area(alias);
            for (c.goTop(); !c.eof(); c.skip())
                c.deleteRow();
        }
    }
    WorkspaceHome home;
};

TEST_F(Statistics, TimeAndExpenseBelongToThisAppraisalOnly)
{
    home.add("time", {{"app_id", "sample"}, {"hours", money("1.25")}, {"rate", money("80")}});
    home.add("time", {{"app_id", "sample "}, {"hours", money("2")}, {"rate", money("10.10")}});
    home.add("time", {{"app_id", "sample2"}, {"hours", money("9")}, {"rate", money("100")}});
    const uint32_t gone = home.add("time", {{"app_id", "sample"}, {"hours", money("5")}, {"rate", money("5")}});
    home.session.area("time").go(gone);
    home.session.area("time").deleteRow();
    home.add("expense", {{"app_id", "sample"}, {"amtspent", money("12.34")}});
    home.add("expense", {{"app_id", "samples"}, {"amtspent", money("100")}});
    statistics(home.session);
    EXPECT_EQ(amount(home.session, "custtime"), money("3.25"))
        << "an appraisal whose name begins with this one's is not summed, nor a deleted entry";
    EXPECT_EQ(amount(home.session, "custext"), money("120.2"));
    EXPECT_EQ(amount(home.session, "custamtspent"), money("12.34"));
}

TEST_F(Statistics, ValuesWeightsAndPicturesOfTheObjectsShown)
{
    home.addObject(1, {{"value", money("100")}, {"val2", money("7")}, {"weight", money("2.5")}, {"wmeas", "troy oz"},
                       {"image1", "/a.jpg"}, {"image6", "/a.jpg"}});
    home.addObject(2, {{"value", money("50")}, {"weight", money("0")}, {"wmeas", "Lbs"}});
    home.addObject(3, {{"value", money("25")}, {"weight", money("1.5")}, {"wmeas", "LBS"}, {"image2", "/c.jpg"}});
    home.addObject(4, {{"value", money("1000")}, {"weight", money("3")}, {"wmeas", "Oz"}, {"image1", "/d.jpg"}});
    home.add("comparable", {{"id", 1}, {"image", "/a.jpg"}});
    home.add("comparable", {{"id", 1}, {"image", ""}});
    home.add("appraisalimages", {{"image_loc", "/room.jpg"}});
    home.add("addendumimages", {{"image_loc", "/receipt.jpg"}});
    home.add("addendumimages", {{"image_loc", ""}});
    // An object filter hides the fourth object from every sum over the objects.
    home.session.area("object").setFilter([](platform::dbf::Cursor &c) { return c.value("id").toInt() < 4; });
    home.session.area("object").goBottom();

    statistics(home.session);
    EXPECT_EQ(amount(home.session, "totalvalue"), money("175"));
    EXPECT_EQ(amount(home.session, "totalvalue2"), money("7"));
    EXPECT_EQ(amount(home.session, "totalvalue4"), money("0"));
    EXPECT_EQ(count(home.session, "_numberofobjects"), 3);
    EXPECT_EQ(amount(home.session, "totalweight"), money("1.5"));
    EXPECT_EQ(count(home.session, "totalweightobjects"), 1) << "a weight of 0 in pounds is not counted";
    EXPECT_EQ(amount(home.session, "oztotalweight"), money("2.5")) << "\"troy oz\" is troy ounces";
    EXPECT_EQ(count(home.session, "oztotalweightobjects"), 1);
    EXPECT_EQ(amount(home.session, "oztotalweight2"), money("0")) << "not ounces, and the filtered object is out";
    EXPECT_EQ(count(home.session, "_countofimages"), 3 + 1 + 1 + 1)
        << "object pictures of the objects shown (one file twice counts twice), then every comparable, "
           "\"More Images\" and addendum picture";
    EXPECT_EQ(home.session.area("object").value("id").toInt(), 1) << "the objects stand on their first row";
}

TEST(ReportFields, TheFormatDecidesWhichEditorsAreOn)
{
    // type material date origin maker inscription title subject description features provenance condition measurements
    struct Case {
        const char *format;
        const char *enabled; // one letter per editor, 1 on
        bool note;
    };
    const Case cases[] = {
        {"Use Report Format A", "1111111111111", false}, {"Use Report Format B", "1111111111111", false},
        {"Use Report Format C", "1111111111111", false}, {"Use Report Format D", "1111111111111", false},
        {"Use Report Format K", "1111111111111", false}, {"Use Report Format J", "1111111111111", false},
        {"Use Report Format E", "0000000010000", true},
        {"Use Report Format F", "0100101000001", true},  {"Use Report Format G", "0000001010111", true},
        {"Use Report Format H", "1000000010111", true},  {"Use Report Format I", "1101110110000", true},
    };
    for (const Case &c : cases) {
        const auto fields = reportfieldssetup(QString::fromLatin1(c.format));
        ASSERT_TRUE(fields) << c.format;
        for (int i = 0; i < 13; ++i)
            EXPECT_EQ(fields->enabled[size_t(i)], c.enabled[i] == '1') << c.format << " editor " << i + 1;
        EXPECT_EQ(fields->noteShown, c.note) << c.format;
    }
    for (const char *none : {"", "Use Report Format Z", "Report Format A"})
        EXPECT_FALSE(reportfieldssetup(QString::fromLatin1(none))) << "no change for \"" << none << "\"";
    EXPECT_EQ(descriptiveEditorName(12), "Xedtautotext13");
}

TEST(FieldNames, EighteenRowsUnderTheirCaptionsEndingWithNone)
{
    WorkspaceHome home;
    auto &labels = home.session.area("labels");
    for (const char *f : {"type", "date", "origin", "maker", "inscript", "title", "subject", "desc", "features",
                          "provenance", "condition", "measure", "flex1", "flex2", "flex3"})
        labels.replace(f, QString());
    labels.replace({{"material", "Medium"}, {"flex4", "Edition"}, {"flex5", "not listed"}});
    fieldnamecursor(home.session);
    auto &names = home.session.area("objectfieldnames");
    QStringList shown, fields;
    for (names.goTop(); !names.eof(); names.skip()) {
        shown << names.text("name");
        fields << names.text("orgname");
    }
    EXPECT_EQ(shown, QStringList({"Type", "Medium", "Date", "Origin", "Maker", "Inscription", "Title", "Subject",
                                  "Description", "Features", "Provenance", "Condition", "Measurements",
                                  "Flex Field 1", "Flex Field 2", "Flex Field 3", "Edition", "None"}));
    EXPECT_EQ(fields.at(1), "material");
    EXPECT_EQ(fields.at(8), "descriptio");
    EXPECT_EQ(fields.last(), "none");
}

TEST(PracticeSignature, IsShownOnlyWhenItsFileIsThere)
{
    WorkspaceHome home;
    const QString sig = home.file("sig.png", 10);
    auto &company = home.session.area("company");
    company.replace("sig", sig + "  ");
    appraiser_sig(home.session);
    EXPECT_EQ(text(home.session, "_sig"), sig);
    company.replace("sig", home.path("gone.png"));
    appraiser_sig(home.session);
    EXPECT_EQ(text(home.session, "_sig"), "");
    EXPECT_EQ(home.stored("company", "sig").toString(), home.path("gone.png")) << "the stored path stays";
}

class ReportFont : public ::testing::Test {
protected:
    QString reports() const { return home.data("reports"); }
    void layout(const QString &name, const QString &face)
    {
        QFile f(reports() + '/' + name);
        f.open(QIODevice::WriteOnly);
        f.write(QStringLiteral(R"({"format": "tavrell-layout", "version": 1, "cursor": "customer",
 "bands": {"detail": {"height": 20, "items": [
 {"type": "text", "name": "t", "x": 0, "y": 0, "width": 100, "height": 14, "expr": "'x'",
  "font": {"face": "%1", "size": 10}}]}}})")
                    .arg(face)
                    .toUtf8());
    }
    QByteArray read(const QString &name) const
    {
        QFile f(reports() + '/' + name);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    WorkspaceHome home;
};

TEST_F(ReportFont, EveryLayoutTakesTheAppraisalsFont)
{
    QDir().mkpath(reports());
    layout("zz_first.tvl", "Arial");
    layout("zz_second.tvl", "Rockwell");
    home.session.area("preferences").replace("rep_font", "Times New Roman ");
    const auto result = setfontformat(home.session);
    EXPECT_TRUE(result.rewritten.contains("zz_first.tvl"));
    EXPECT_TRUE(read("zz_first.tvl").contains("Times New Roman"));
    EXPECT_TRUE(read("zz_second.tvl").contains("Times New Roman"));
    EXPECT_FALSE(read("zz_second.tvl").contains("Rockwell"));
}

TEST_F(ReportFont, AnEmptyFontChangesNothingAndAFileThatIsNoLayoutIsLogged)
{
    QDir().mkpath(reports());
    layout("zz_first.tvl", "Arial");
    home.session.area("preferences").replace("rep_font", "");
    setfontformat(home.session);
    EXPECT_TRUE(read("zz_first.tvl").contains("Arial"));

    {
        QFile bad(reports() + "/zz_broken.tvl");
        bad.open(QIODevice::WriteOnly);
        bad.write("this is not a layout");
    }
    home.session.area("preferences").replace("rep_font", "Calibri");
    const auto result = setfontformat(home.session);
    EXPECT_TRUE(result.notLayouts.contains("zz_broken.tvl"));
    auto log = platform::dbf::Table::open(home.data("sharedfiles/errorlog.dbf"), platform::dbf::OpenMode::ReadOnly);
    ASSERT_GE(log->recordCount(), 1u);
    EXPECT_EQ(log->value(log->recordCount(), "error").toString(), "15");
    EXPECT_EQ(log->value(log->recordCount(), "program").toString(), "setfontformat");
}

} // namespace
