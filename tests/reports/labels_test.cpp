// Label sheets over a scratch copy of the sample appraisal emptied of its
// objects: the coding, which objects a range takes, and where the first
// label lands on the sheet.

#include "workspacehome.h"

#include "reports/labels.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using platform::dbf::Cursor;
using reports::LabelSheet;

class LabelHome : public wstest::WorkspaceHome {
public:
    LabelHome()
    {
        session.area("preferences").replace({{"use_number", false}});
        session.setVar("_isfilterset", 0);
    }
    QStringList range(const QVariant &from, const QVariant &to, const char *field = "type")
    {
        session.setVar("_startid", from);
        session.setVar("_endid", to);
        reports::labelCursor(session);
        QStringList out;
        Cursor &c = session.area("label");
        for (c.goTop(); !c.eof(); c.skip())
            out << c.text(field).trimmed();
        session.close("label");
        return out;
    }
};

TEST(LabelCodes, ValuesRoundToWholeAmountsThenBecomeLetters)
{
    struct Case {
        const char *value, *code;
    };
    for (const Case &c : {Case{"1234.50", "BCDF"}, Case{"1234.49", "BCDE"}, Case{"0.49", "A"}, Case{"0.50", "B"},
                          Case{"-12.60", "-BD"}, Case{"1000000", "BAAAAAA"}})
        EXPECT_EQ(reports::codedValue(wstest::money(c.value), "ABCDEFGHIJ"), c.code) << c.value;
    EXPECT_EQ(reports::codedValue(wstest::money("907"), "QWERTYUIOP"), "PQI");
}

TEST(LabelCodes, EveryObjectIsCodedFilterOrNotAndAHeldRowKeepsItsCode)
{
    LabelHome home;
    home.addObject(1, {{"value", wstest::money("1234.50")}, {"coded", "OLD"}});
    home.addObject(2, {{"value", wstest::money("7")}, {"coded", "OLD"}});
    home.addObject(3, {{"value", wstest::money("8")}, {"coded", "OLD"}});
    home.session.area("object").setFilter([](Cursor &c) { return c.value("id").toInt() == 1; });
    auto other = platform::dbf::Table::open(home.data("sample/object.dbf"), platform::dbf::OpenMode::Shared);
    ASSERT_TRUE(other->lockRecord(3));
    EXPECT_EQ(reports::codevalues(home.session, "ABCDEFGHIJ"), 1);
    EXPECT_EQ(home.stored("object", "coded", 1).toString().trimmed(), "BCDF");
    EXPECT_EQ(home.stored("object", "coded", 2).toString().trimmed(), "H") << "outside the filter, coded all the same";
    EXPECT_EQ(home.stored("object", "coded", 3).toString().trimmed(), "OLD") << "another user holds it";
}

TEST(LabelRanges, NumbersOrOwnNumbersInOrderWithoutDeletedObjects)
{
    LabelHome home;
    const char *own[] = {"10", "2", "1", "19", "20", "1a"};
    for (int i = 1; i <= 6; ++i)
        home.addObject(i, {{"type", QStringLiteral("T%1").arg(i)}, {"id_own", own[i - 1]}});
    home.session.area("object").table().deleteRow(5);
    home.session.area("object").setFilter([](Cursor &c) { return c.value("id").toInt() != 2; });
    EXPECT_EQ(home.range(2, 4), (QStringList{"T2", "T3", "T4"})) << "the filter does not narrow the labels";
    EXPECT_EQ(home.range(4, 2), QStringList{}) << "start above the end";
    EXPECT_EQ(home.range(1, 9), (QStringList{"T1", "T2", "T3", "T4", "T6"})) << "a deleted object never";
    home.session.area("preferences").replace("use_number", true);
    EXPECT_EQ(home.range("1", "2", "id_own"), (QStringList{"1", "1a", "2"})) << "10 and 19 lie after 2";
    EXPECT_EQ(home.range("2", "19", "id_own"), (QStringList{"2", "10", "19"}));
}

TEST(LabelSheets, TheValuesStartWithTheWholeRange)
{
    LabelHome home;
    home.addObject(3);
    home.addObject(8);
    reports::labelValues(home.session, LabelSheet::Avery5160);
    EXPECT_EQ(home.session.var("_startid").toInt(), 3);
    EXPECT_EQ(home.session.var("_endid").toInt(), 8);
    EXPECT_TRUE(home.session.var("_printvalues").toBool());
    EXPECT_FALSE(home.session.var("_coded").toBool());
    EXPECT_FALSE(home.session.var("_printimages").toBool());
    reports::releaseLabelValues(home.session);
    EXPECT_FALSE(home.session.hasVar("_startid"));
    EXPECT_EQ(reports::labelsPerSheet(LabelSheet::Avery8167), 80);
    EXPECT_EQ(reports::labelsPerSheet(LabelSheet::Avery5160), 30);
}

// Where a word sits on the first page, in points from the page's top left.
QPointF wordAt(const QString &pdf, const QString &word)
{
    QProcess p;
    p.start("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    const auto m = QRegularExpression(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>%1</word>")
                                          .arg(QRegularExpression::escape(word)))
                       .match(html);
    return m.hasMatch() ? QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QPointF(-1, -1);
}

TEST(LabelSheets, UsedLabelsAreLeftBlankAndCodesPrintWhenAsked)
{
    struct Case {
        LabelSheet sheet;
        int used;
        double column, row; // where the first object's label starts, in points
    };
    // 8167: four across from 20 pt, 148.5 pt apart, rows of 36 pt from 36 pt.
    // 5160: three across from 13.5 pt, 198 pt apart, rows of 72 pt from 36 pt.
    for (const Case &c : {Case{LabelSheet::Avery8167, 5, 20 + 148.5, 36 + 36}, Case{LabelSheet::Avery5160, 5, 13.5 + 2 * 198, 36 + 72},
                          Case{LabelSheet::Avery8167, 0, 20, 36}}) {
        LabelHome home;
        home.addObject(1, {{"type", "Teapot"}, {"value", wstest::money("1234.50")}});
        reports::labelValues(home.session, c.sheet);
        home.session.setVar("_labelsused", c.used);
        home.session.setVar("_coded", true);
        reports::ReportOutput out;
        out.mode = platform::report::Listener::Mode::Pdf;
        out.options.pdfPath = home.path("labels.pdf");
        reports::printLabels(home.session, c.sheet, out);
        const QPointF at = wordAt(out.options.pdfPath, "Teapot");
        EXPECT_NEAR(at.x(), c.column, 8) << c.used;
        EXPECT_NEAR(at.y(), c.row, 20) << c.used;
        EXPECT_NE(wordAt(out.options.pdfPath, "BCDF").x(), -1) << "the code of the value it shows";
        EXPECT_EQ(home.session.find("label"), nullptr);
    }
}

} // namespace
