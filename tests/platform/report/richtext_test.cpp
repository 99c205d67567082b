// The rich-text item takes whatever the RTF reader gives: tables without
// rows or cells, rows of differing lengths, cells without width or spanning
// past the table, nesting past the reader's depth, pictures of no size and
// of an enormous one, fonts, spacing and indents far past a page. Each is
// laid out inside the item, top to bottom, with the text that was read.

#include "platform/report/richtext.h"
#include "platform/rtf/codepage.h"
#include "platform/rtf/rtf.h"

#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace platform::report::testing {
namespace {

// A PNG of 24 by 12 pixels.
const char *const kPng = "89504e470d0a1a0a0000000d49484452000000180000000c0802000000f752ea22000000097048597300000ec400000ec401952b0e"
                         "1b0000001a4944415428916364606860a00660a28a29a3068d1a346c0d0200e10b009824799ea10000000049454e44ae426082";

QString picture(const QString &sizes)
{
    return QStringLiteral("{\\rtf1 before{\\pict\\pngblip%1 %2}after\\par}").arg(sizes, QLatin1String(kPng));
}

TEST(RichText, WhateverTheReaderGivesIsLaidOutInsideTheItem)
{
    struct Case {
        const char *what;
        QString rtf;
        QString shows; // a word that must print; empty: none
    };
    const Case cases[] = {
        {"a row without cells", "{\\rtf1\\trowd\\intbl\\row after\\par}", "after"},
        {"rows without anything", "{\\rtf1\\trowd\\row\\trowd\\row}", {}},
        {"cells without width", "{\\rtf1\\trowd\\cellx0\\cellx0\\intbl narrow\\cell b\\cell\\row}", "narrow"},
        {"rows of one, four and one cells",
         "{\\rtf1\\trowd\\cellx3000\\intbl one\\cell\\row\\trowd\\cellx1000\\cellx2000\\cellx3000\\cellx4000"
         "\\intbl a\\cell b\\cell c\\cell four\\cell\\row\\trowd\\cellx500\\intbl last\\cell\\row}",
         "four"},
        {"a cell wider than any page", "{\\rtf1\\trowd\\cellx2000000000\\intbl wide\\cell\\row}", "wide"},
        {"a cell edge far left of the page", "{\\rtf1\\trowd\\cellx-2000000000\\intbl left\\cell\\row}", "left"},
        {"a cell merged down 3,000 rows",
         "{\\rtf1\\trowd\\clvmgf\\cellx1000\\intbl top\\cell\\row" +
             QStringLiteral("\\trowd\\clvmrg\\cellx1000\\intbl\\cell\\row").repeated(3000) + "}",
         "top"},
        {"a cell merged down past the table's end",
         "{\\rtf1\\trowd\\clvmgf\\cellx1000\\intbl top\\cell\\row\\trowd\\clvmrg\\cellx1000\\intbl\\cell}", "top"},
        {"tables nested 60 deep",
         "{\\rtf1" + QStringLiteral("\\trowd\\cellx5000\\intbl\\itap2 ").repeated(60) + "deep\\nestcell\\cell\\row}", "deep"},
        {"groups nested past the reader's depth", "{\\rtf1" + QStringLiteral("{\\b ").repeated(300) + "deep}", {}},
        {"a picture of no size", picture("\\picw0\\pich0\\picwgoal0\\pichgoal0"), "after"},
        {"a picture of an enormous size", picture("\\picw99999\\pich99999\\picwgoal2000000000\\pichgoal2000000000"), "after"},
        {"a picture scaled enormously", picture("\\picscalex2000000000\\picscaley2000000000"), "after"},
        {"a picture of a size below nothing", picture("\\picwgoal-5000\\pichgoal-5000"), "after"},
        {"a font of no size and one past any page", "{\\rtf1\\fs99999 huge\\fs0 none\\par}", "none"},
        {"spacing past any page", "{\\rtf1\\sb2000000000 far\\par\\sa2000000000 after\\par}", "after"},
        {"indents past the item's edges", "{\\rtf1\\li-2000000000 left\\par\\ri2000000000 right\\par\\fi2000000000 first\\par}",
         "first"},
        {"line spacing below nothing and past any page", "{\\rtf1\\sl-2000000000 below\\par\\sl2000000000\\slmult1 past\\par}",
         "past"},
        {"cell padding past the page", "{\\rtf1\\trowd\\trgaph2000000000\\trpaddl2000000000\\cellx3000\\intbl pad\\cell\\row}",
         "pad"},
        {"a tab stop past the page", "{\\rtf1\\tx2000000000 a\\tab tabbed\\par}", "tabbed"},
    };
    const double width = 6.5 * 1200;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const RichText laid = layoutRichText(c.rtf, FontSpec(), Qt::black, width);
        ASSERT_TRUE(std::isfinite(laid.height));
        double bottom = 0;
        QString printed;
        for (const RichLine &line : laid.lines) {
            ASSERT_TRUE(std::isfinite(line.top) && std::isfinite(line.height));
            EXPECT_GE(line.height, 0);
            EXPECT_GE(line.top, bottom - 1.5); // top to bottom, never over the line before (but for rounding)
            bottom = line.top + line.height;
            for (const DrawOp &op : line.ops) {
                ASSERT_TRUE(std::isfinite(op.rect.left()) && std::isfinite(op.rect.top()) && std::isfinite(op.rect.width()) &&
                            std::isfinite(op.rect.height()));
                EXPECT_GE(op.rect.left(), -0.5) << op.text.toStdString();
                EXPECT_LE(op.rect.right(), width + 0.5) << op.text.toStdString();
                if (op.kind == DrawOp::Text)
                    printed += op.text;
            }
        }
        EXPECT_GE(laid.height, bottom - 0.5);
        if (!c.shows.isEmpty())
            EXPECT_TRUE(printed.contains(c.shows)) << printed.left(200).toStdString();
    }
}

// A text that would lay out taller than the layout can count (a font the
// size of a page over thousands of letters) is cut where it would pass that,
// and says so; what was kept still prints. A long letter of ordinary size,
// hundreds of pages, is laid out whole.
TEST(RichText, ATextTallerThanTheLayoutHoldsIsCutAndSaysSo)
{
    struct Case {
        const char *what;
        QString rtf;
        bool cut;
        QString shows;
    };
    const Case cases[] = {
        {"letters at a page's size", "{\\rtf1\\fs3276 first\\par " + QString(2193, 'x') + "}", true, "first"},
        {"words at a page's size", "{\\rtf1\\fs3276 first\\par " + QStringLiteral("x ").repeated(1100) + "}", true, "first"},
        {"six thousand paragraphs of a letter each at a page's size",
         "{\\rtf1\\fs3276 first\\par " + QStringLiteral("x\\par ").repeated(6000) + "}", true, "first"},
        {"an ordinary letter of some 300 pages",
         "{\\rtf1\\fs20 " + QStringLiteral("A paragraph of an ordinary letter, long enough to take two lines of the page.\\par ")
                                .repeated(12000) +
             "last\\par}",
         false, "last"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const RichText laid = layoutRichText(c.rtf, FontSpec(), Qt::black, 6.5 * 1200);
        EXPECT_EQ(laid.problem.contains("too long to print"), c.cut) << laid.problem.toStdString();
        QString printed;
        for (const RichLine &line : laid.lines)
            for (const DrawOp &op : line.ops)
                printed += op.text;
        EXPECT_TRUE(printed.contains(c.shows));
        EXPECT_LT(laid.height, 33.0e6);
    }
}

// A table of hundreds of rows prints as the one table it is: every row
// once, in order, each below the one before without a gap, the columns where
// they are in the first row, a cell that spans rows in one piece, a picture
// in a late row beside its text, and the closing line below the last row.
TEST(RichText, ALongTablePrintsRowAfterRowAsOneTable)
{
    const int rows = 650;
    QString rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Schedule\\par\n";
    for (int r = 0; r < rows; ++r) {
        // Rows 198 to 203 go on in the first cell from the one above.
        const QString merge = r == 198 ? "\\clvmgf" : r > 198 && r <= 203 ? "\\clvmrg" : "";
        const QString first = r > 198 && r <= 203 ? QString() : QStringLiteral("row %1").arg(r);
        const QString picture =
            r == 500 ? QStringLiteral("{\\pict\\pngblip\\picwgoal360\\pichgoal180 %1}").arg(QLatin1String(kPng)) : QString();
        rtf += QStringLiteral("\\trowd\\trgaph108%1\\clbrdrt\\brdrs\\cellx1200\\clbrdrt\\brdrs\\cellx7000\\clbrdrt\\brdrs"
                              "\\cellx9000\\intbl %2\\cell item %3%4\\cell $%3.00\\cell\\row\n")
                   .arg(merge, first)
                   .arg(r)
                   .arg(picture);
    }
    rtf += "\\pard End of the schedule\\par}";
    const RichText laid = layoutRichText(rtf, FontSpec(), Qt::black, 6.5 * 1200);
    ASSERT_TRUE(laid.problem.isEmpty()) << laid.problem.toStdString();
    // The heading, a line for each row but the five spanned into, the closing line.
    ASSERT_EQ(laid.lines.size(), size_t(1 + rows - 5 + 1));
    std::vector<double> columns;
    int next = 0, pictures = 0;
    for (size_t n = 1; n + 1 < laid.lines.size(); ++n) {
        const RichLine &line = laid.lines[n], &before = laid.lines[n - 1];
        SCOPED_TRACE("line " + std::to_string(n));
        if (n > 1) {
            EXPECT_NEAR(line.top, before.top + before.height, 0.01);
        }
        std::vector<double> lefts;
        for (const DrawOp &op : line.ops) {
            EXPECT_GE(op.rect.top(), line.top - 0.01);
            EXPECT_LE(op.rect.bottom(), line.top + line.height + 0.01);
            if (op.kind == DrawOp::Box)
                lefts.push_back(op.rect.left());
            if (op.kind == DrawOp::Picture && !op.image.isNull())
                ++pictures;
            if (op.kind == DrawOp::Text && op.text.startsWith("item ")) {
                EXPECT_EQ(op.text, QStringLiteral("item %1").arg(next));
                next = op.text.mid(5).toInt() + 1;
            }
        }
        std::sort(lefts.begin(), lefts.end());
        lefts.erase(std::unique(lefts.begin(), lefts.end()), lefts.end());
        if (columns.empty())
            columns = lefts;
        EXPECT_EQ(lefts, columns);
    }
    EXPECT_EQ(next, rows);
    EXPECT_EQ(pictures, 1);
    const RichLine &last = laid.lines.back();
    ASSERT_FALSE(last.ops.empty());
    EXPECT_EQ(last.ops.front().text, "End of the schedule");
    EXPECT_GE(last.top, laid.lines[laid.lines.size() - 2].top + laid.lines[laid.lines.size() - 2].height - 0.01);
}

// Past a table's first 1,000 rows the editor keeps merged cells apart; the
// print shows them as the editor does, though it reads the table in parts.
TEST(RichText, ALongTableJoinsTheCellsTheEditorJoins)
{
    QString rtf = "{\\rtf1 ";
    for (int r = 0; r < 1100; ++r) {
        const QString merge = r == 99 || r == 1049 ? "\\clvmgf" : r == 100 || r == 1050 ? "\\clvmrg" : "";
        rtf += QStringLiteral("\\trowd%1\\cellx3000\\cellx6000\\intbl a%2\\cell b%2\\cell\\row\n").arg(merge).arg(r);
    }
    rtf += "\\pard End\\par}";
    QTextDocument editor;
    platform::rtf::read(platform::rtf::encodeCp1252(rtf), editor);
    QTextTable *table = nullptr;
    for (QTextBlock b = editor.begin(); b.isValid() && !table; b = b.next())
        table = QTextCursor(b).currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->cellAt(100, 0).rowSpan(), 2);
    EXPECT_EQ(table->cellAt(1050, 0).rowSpan(), 1);
    const RichText laid = layoutRichText(rtf, FontSpec(), Qt::black, 6.5 * 1200);
    // A line a row but the one joined to the row above it, and the closing line.
    EXPECT_EQ(laid.lines.size(), size_t(1100 - 1 + 1));
}

} // namespace
} // namespace platform::report::testing
