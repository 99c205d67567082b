// The font rewrite of the `reports` folder, with a fake error log.

#include "helpers.h"

#include "common/clock.h"
#include "platform/report/fontformat.h"
#include "platform/report/layout.h"

#include <QDir>
#include <QFile>

namespace platform::report::testing {
namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

class FontRewriteTest : public ReportTest {
protected:
    void SetUp() override
    {
        previous_ = common::setClock(&clock_);
        const QString items = textItem("txtA", 0, 0, 100, 14, "'a'") + ", " +
                              textItem("txtB", 0, 20, 100, 14, "'b'", ", \"align\": \"right\"") +
                              ", {\"type\": \"line\", \"x\": 0, \"y\": 38, \"width\": 100, \"height\": 0}";
        for (const char *name : {"a-cont", "cert", "toc"})
            writeLayout(name, layout("object", QStringLiteral("\"detail\": {\"height\": 40, \"items\": [%1]}, %2").arg(items, pageOfFooter())));
        // Between them in the listing: a damaged download and a layout of an unknown shape.
        writeLayout("broken", "{\"format\": \"tavrell-layout\", \"version\": 1, \"bands\": {");
        writeLayout("odd", layout({}, "\"sidebar\": {}"));
        QFile notes(QDir(reports()).filePath("notes.txt"));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("not a layout, and not named like one");
    }
    void TearDown() override { common::setClock(previous_); }

    common::FixedClock clock_{QDateTime(QDate(2024, 5, 6), QTime(9, 30))};
    common::Clock *previous_ = nullptr;
    std::vector<ErrorRecord> log_;
    ErrorSink sink_ = [this](const ErrorRecord &r) { log_.push_back(r); };
};

TEST_F(FontRewriteTest, EveryLayoutTakesTheFaceAndEachFileThatIsNotOneIsLoggedOnce)
{
    const QByteArray before = readAll(QDir(reports()).filePath("cert.tvl"));
    FontRewrite r = setfontformat(reports(), "  Calibri ", sink_);

    EXPECT_EQ(r.rewritten, (QStringList{"a-cont.tvl", "cert.tvl", "toc.tvl"}));
    EXPECT_EQ(r.notLayouts, (QStringList{"broken.tvl", "odd.tvl"}));
    EXPECT_TRUE(r.failed.isEmpty());
    for (const QString &name : r.rewritten) {
        LayoutDef l = loadLayout(QDir(reports()).filePath(name));
        for (const BandDef *band : {&l.detail, &l.pageFooter}) {
            for (const ItemDef &it : band->items) {
                if (it.kind == ItemKind::Text) {
                    EXPECT_EQ(it.font.face, "Calibri") << name.toStdString();
                }
            }
        }
    }
    QByteArray expected = before;
    expected.replace("\"face\": \"Arial\"", "\"face\": \"Calibri\"");
    EXPECT_EQ(readAll(QDir(reports()).filePath("cert.tvl")), expected); // nothing else in the file changed

    ASSERT_EQ(log_.size(), 2u);
    EXPECT_EQ(log_[0].number, "15");
    EXPECT_TRUE(log_[0].message.contains("\"broken\"")) << log_[0].message.toStdString();
    EXPECT_TRUE(log_[0].statement.contains("broken.tvl"));
    EXPECT_EQ(log_[0].program, "setfontformat");
    EXPECT_EQ(log_[0].when, clock_.now());
    EXPECT_TRUE(log_[1].message.contains("\"odd\""));
    EXPECT_EQ(readAll(QDir(reports()).filePath("notes.txt")), "not a layout, and not named like one");
    EXPECT_EQ(QDir(reports()).entryList(QDir::Files).size(), 6); // no temporary file left behind
}

TEST_F(FontRewriteTest, EmptyFaceChangesNothing)
{
    const QByteArray before = readAll(QDir(reports()).filePath("toc.tvl"));
    FontRewrite r = setfontformat(reports(), "   ", sink_);
    EXPECT_TRUE(r.rewritten.isEmpty());
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(readAll(QDir(reports()).filePath("toc.tvl")), before);
}

TEST(ReportSkip, LogsOnlyAFileThatIsNotALayout)
{
    std::vector<ErrorRecord> log;
    ErrorSink sink = [&](const ErrorRecord &r) { log.push_back(r); };
    EXPECT_FALSE(skip(1705, "File access is denied", "open report layout x.tvl", "setfontformat", 4, sink));
    EXPECT_FALSE(skip(0, "In use", "open", "setfontformat", 4, sink));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(skip(15, "Not a layout", "open report layout x.tvl", "setfontformat", 4, sink));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].number, "15");
    EXPECT_EQ(log[0].line, "4");
}

} // namespace
} // namespace platform::report::testing
