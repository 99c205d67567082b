// Fonts and line breaking, which decide where every page breaks.

#include "platform/report/document.h"
#include "platform/report/typeset.h"

#include <QFontInfo>

#include <gtest/gtest.h>

namespace platform::report {
namespace {

// Layouts name Windows faces; fontconfig must give the families that share
// their metrics, or every text would break in other places.
TEST(ReportFonts, WindowsFacesResolveToTheirMetricCompatibleFamiliesAndOthersToOneDefault)
{
    struct Case {
        const char *face;
        const char *family;
    };
    const Case cases[] = {{"Arial", "Liberation Sans"},
                          {"Times New Roman", "Liberation Serif"},
                          {"Courier New", "Liberation Mono"},
                          {"Calibri", "Carlito"},
                          {"Cambria", "Caladea"},
                          {"Century Schoolbook", "C059"},
                          // The report font list's faces this machine lacks, with none that shares
                          // their metrics: the one default face, never one fontconfig picks by chance.
                          {"Rockwell", "Liberation Sans"},
                          {"Old English Text MT Regular", "Liberation Sans"},
                          {"Gil Sans MT", "Liberation Sans"},
                          {"Tw Cen MT", "Liberation Sans"}};
    for (const Case &c : cases) {
        FontSpec spec;
        spec.face = c.face;
        // A family some foundries share is named with its foundry: "C059 [UKWN]".
        EXPECT_EQ(QFontInfo(reportFont(spec)).family().section(QStringLiteral(" ["), 0, 0), QString::fromLatin1(c.family)) << c.face;
        EXPECT_EQ(printedFace(QString::fromLatin1(c.face)), QString::fromLatin1(c.family)) << c.face;
    }
    FontSpec ten;
    EXPECT_NEAR(reportFont(ten).pixelSize(), fromPoints(10), 0.5); // sized in layout units, not device pixels
}

TEST(ReportFonts, TextBreaksAtLineEndsThenWordsThenInsideLongWords)
{
    const QFont font = reportFont(FontSpec{});
    const double width = fromPoints(100);
    TextBlock b = typeset("first\r\nsecond line of words that will wrap\rthird\n\n", font, width, Align::Left);
    ASSERT_GE(b.lines.size(), 4u);
    EXPECT_EQ(b.lines.front().text, "first");
    EXPECT_EQ(b.lines.back().text, "third"); // trailing line breaks add no lines
    for (const TextLine &l : b.lines)
        EXPECT_LE(l.width, width + 0.5);

    TextBlock word = typeset(QString(60, 'W'), font, width, Align::Left);
    EXPECT_GT(word.lines.size(), 1u);
    QString joined;
    for (const TextLine &l : word.lines)
        joined += l.text;
    EXPECT_EQ(joined, QString(60, 'W')); // broken inside the word, nothing lost

    TextBlock right = typeset("1,234.50", font, width, Align::Right);
    ASSERT_EQ(right.lines.size(), 1u);
    EXPECT_NEAR(right.lines[0].x + right.lines[0].width, width, 0.5);
    EXPECT_TRUE(typeset("", font, width, Align::Left).lines.empty());
}

} // namespace
} // namespace platform::report
