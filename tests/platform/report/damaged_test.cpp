// Layout files and rich texts damaged as an editor, a disk or a hostile
// author damages them: each is refused with a typed error or printed, never
// a crash. The mutations are made from the shipped layouts and from a layout
// with rich texts, with a fixed seed, so a failure comes back the same; the
// sanitizer build runs them too, where a read outside a buffer fails the run.
// What a mutation once brought down is kept as a small file in `damaged/`.

#include "helpers.h"

#include "common/errors.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <random>

namespace platform::report::testing {
namespace {

using Mode = Listener::Mode;

QByteArray readFile(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// A title page as appraisers make them: a heading, a ruled table with a cell
// over two columns and one over two rows, a picture, and a closing line.
QByteArray titleRtf()
{
    QImage image(24, 12, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}{\\colortbl;\\red200\\green0\\blue0;}"
           "\\f0\\fs32\\qc\\b Appraisal of Personal Property\\b0\\par\\ql\\fs20\\sb120 Prepared for <client>\\par\n"
           "\\trowd\\trgaph108\\clbrdrt\\brdrs\\clbrdrb\\brdrs\\cellx4000\\cellx9000\n"
           "\\intbl\\b Contents by room\\b0\\cell\\cell\\row\n"
           "\\trowd\\trgaph108\\clvmgf\\cellx3000\\cellx6000\\cellx9000\n"
           "\\intbl Library\\cell Globe\\par Desk\\cell $1,200.00\\cell\\row\n"
           "\\trowd\\trgaph108\\clvmrg\\cellx3000\\cellx6000\\cellx9000\n"
           "\\intbl\\cell Chest\\tab of drawers\\cell\\cf1 $4,800.00\\cf0\\cell\\row\n"
           "\\pard{\\pict\\pngblip\\picw24\\pich12\\picwgoal360\\pichgoal180 " +
           png.toHex() +
           "}\\par\\f1\\i Effective date: <effectivedate>\\i0\\line second line\\par}";
}

// A layout of our own that holds rich texts everywhere they may stand: the
// title band, a group header, the detail band beside a stretching text, and
// the page footer, from a memo, a variable and an expression.
QByteArray richLayout()
{
    return R"j({"format": "tavrell-layout", "version": 1, "cursor": "object",
  "page": {"size": "letter", "margins": {"left": 36, "top": 36, "right": 36, "bottom": 36}},
  "variables": [{"name": "total", "calc": "sum", "expr": "value", "reset": "group 1"}],
  "bands": {
    "title": {"height": 30, "items": [
      {"type": "richtext", "name": "rtfTitle", "x": 0, "y": 0, "width": 540, "height": 30, "expr": "m.rtftext",
       "font": {"face": "Arial", "size": 12}}]},
    "pageHeader": {"height": 16, "items": [
      {"type": "text", "name": "txtHead", "x": 0, "y": 0, "width": 300, "height": 14, "expr": "'Page ' + ALLTRIM(STR(PAGENO()))",
       "font": {"face": "Arial", "size": 9}}]},
    "groups": [{"key": "category", "header": {"height": 20, "repeatOnNewPage": true, "items": [
      {"type": "richtext", "name": "rtfGroup", "x": 0, "y": 0, "width": 300, "height": 18,
       "expr": "'{\\rtf1\\ansi\\b ' + category + '\\b0\\par}'"}]},
      "footer": {"height": 16, "items": [
      {"type": "text", "name": "txtTotal", "x": 300, "y": 0, "width": 200, "height": 14, "expr": "TRANSFORM(total, '999,999.99')",
       "align": "right", "font": {"face": "Arial", "size": 9}}]}}],
    "detail": {"height": 40, "items": [
      {"type": "text", "name": "txtDesc", "x": 0, "y": 0, "width": 260, "height": 14, "expr": "descriptio", "stretch": true,
       "font": {"face": "Arial", "size": 10}},
      {"type": "richtext", "name": "rtfNotes", "x": 270, "y": 0, "width": 270, "height": 20, "expr": "notes", "collapse": true},
      {"type": "box", "name": "shpRule", "x": 0, "y": 36, "width": 540, "height": 2, "pen": 0.5, "fill": "#eeeeee"}],
      "continued": {"height": 16, "items": [
      {"type": "richtext", "name": "rtfGoesOn", "x": 0, "y": 0, "width": 540, "height": 14,
       "expr": "'{\\rtf1 ID ' + ALLTRIM(STR(id)) + ' \\i (continued)\\i0\\par}'"}]}},
    "summary": {"height": 20, "items": [
      {"type": "richtext", "name": "rtfEnd", "x": 0, "y": 0, "width": 540, "height": 20, "expr": "m.rtftext"}]},
    "pageFooter": {"height": 20, "items": [
      {"type": "line", "name": "linFoot", "x": 0, "y": 2, "width": 540, "height": 0, "pen": 0.5},
      {"type": "richtext", "name": "rtfFoot", "x": 0, "y": 4, "width": 540, "height": 14, "expr": "'{\\rtf1 ' + m.footer + '}'"}]}
  }
})j";
}

// Labels whose text is rich: a label is a fixed piece of paper.
QByteArray richLabels()
{
    return R"j({"format": "tavrell-layout", "version": 1, "cursor": "object",
  "labels": {"columns": 3, "rows": 10, "width": 189, "height": 72, "columnPitch": 198, "rowPitch": 72, "left": 13.5, "top": 36},
  "bands": {"detail": {"height": 72, "items": [
    {"type": "text", "name": "txtId", "x": 4, "y": 4, "width": 60, "height": 12, "expr": "ALLTRIM(STR(id))", "font": {"face": "Arial", "size": 9}},
    {"type": "richtext", "name": "rtfLabel", "x": 4, "y": 18, "width": 180, "height": 50, "expr": "notes"}]}}
})j";
}

// Pieces a mutation puts in: JSON's own marks, numbers at and past the
// limits, other item types and switches.
const char *const kTokens[] = {
    "{", "}", "[", "]", "\"", ",", ":", "0", "-1", "0.0001", "1e308", "14400", "99999", "null", "true", "\"\"",
    "\"richtext\"", "\"text\"", "\"picture\"", "\"box\"", "\"line\"", "\"newPage\": true", "\"stretch\": true",
    "\"collapse\": true", "\"repeatOnNewPage\": true",
};

// Expressions giving rich texts that take the layout to its edges: a row
// without cells, cells without width or going back, a span past the table's
// end, deep nesting, a long table, a picture of no size and one of an
// enormous size, fonts and spacing far past what a page holds.
const char *const kHostileRichTexts[] = {
    R"('{\rtf1\trowd\intbl\row}')",
    R"('{\rtf1\trowd\cellx0\cellx0\intbl a\cell b\cell\row}')",
    R"('{\rtf1\trowd\clvmgf\cellx100\intbl a\cell\row\trowd\clvmrg\cellx100\intbl\cell\row\trowd\clvmrg\cellx100\intbl\cell}')",
    R"('{\rtf1\trowd\cellx9000\cellx1000\cellx-400\intbl a\cell b\cell c\cell d\cell\row}')",
    R"('{\rtf1' + REPLICATE('{\b ', 300) + 'deep' + '}')",
    R"('{\rtf1' + REPLICATE('\trowd\cellx500\intbl x\cell\row', 400) + '}')",
    R"('{\rtf1\trowd\cellx500\intbl' + REPLICATE('\trowd\cellx500\cellx900\intbl\itap2 x\nestcell{\nesttableprops\nestrow}', 40) + '\cell\row}')",
    R"('{\rtf1{\pict\pngblip\picw0\pich0\picwgoal0\pichgoal0 00}}')",
    R"('{\rtf1{\pict\pngblip\picw99999\pich99999\picwgoal2000000000\pichgoal2000000000 89504e47}}')",
    R"('{\rtf1\fs99999 huge\fs0 none\sb2000000000 far\li-2000000000 left\par}')",
    R"(REPLICATE('{\rtf1 ', 2000))",
};

// Rich texts damaged as a text cut short, a disk or another program damages them.
QByteArray damagedText(const QByteArray &good, std::mt19937 &rng)
{
    QByteArray t = good;
    const int edits = 1 + int(rng() % 4);
    for (int e = 0; e < edits && !t.isEmpty(); ++e) {
        const qsizetype at = qsizetype(rng() % quint32(t.size()));
        switch (rng() % 5) {
        case 0: t[at] = char(rng() % 256); break;
        case 1: t.remove(at, 1 + qsizetype(rng() % 40)); break;
        case 2: t.insert(at, t.mid(qsizetype(rng() % quint32(t.size())), 1 + qsizetype(rng() % 200))); break;
        case 3: t.truncate(at); break;
        default: t.insert(at, QByteArrayList{"{", "}", "\\", "\\cell", "\\row", "\\trowd", "\\intbl", "\\par", "\\cellx0",
                                             "\\clvmrg", "\\clvmgf", "\\pict", "\\bin99999 "}[qsizetype(rng() % 13)]);
        }
    }
    return t;
}

// Most mutations keep the file JSON, so they reach the layout and the
// printing rather than the JSON reader's refusal alone.
QByteArray mutated(const QByteArray &good, std::mt19937 &rng)
{
    QByteArray t = good;
    const int edits = 1 + int(rng() % 2);
    for (int e = 0; e < edits && !t.isEmpty(); ++e) {
        const qsizetype at = qsizetype(rng() % quint32(t.size()));
        const quint32 kind = rng() % 20;
        switch (kind < 7 ? 4 : kind < 13 ? 5 : kind < 15 ? 3 : kind < 17 ? 0 : kind < 18 ? 1 : 2) {
        case 0: t[at] = char(rng() % 256); break;
        case 1: t.remove(at, 1 + qsizetype(rng() % 20)); break;
        case 2: t.insert(at, t.mid(qsizetype(rng() % quint32(t.size())), 1 + qsizetype(rng() % 120))); break;
        case 3: t.insert(at, kTokens[rng() % std::size(kTokens)]); break;
        case 4: {
            // A number in the file set to another, often at or past its limit.
            qsizetype digit = -1;
            for (qsizetype i = at; i < t.size(); ++i)
                if (t[i] >= '0' && t[i] <= '9') {
                    digit = i;
                    break;
                }
            if (digit < 0)
                break;
            qsizetype end = digit;
            while (end < t.size() && ((t[end] >= '0' && t[end] <= '9') || t[end] == '.'))
                ++end;
            static const char *const numbers[] = {"0", "0.001", "1", "14399.99", "14400", "100000", "1e-300", "7e5"};
            t.replace(digit, end - digit, numbers[rng() % std::size(numbers)]);
            break;
        }
        default: {
            // An expression replaced by one that gives a hostile rich text.
            const qsizetype expr = t.indexOf("\"expr\": \"", at);
            if (expr < 0)
                break;
            const qsizetype from = expr + 9, to = t.indexOf('"', from);
            if (to < 0)
                break;
            QByteArray hostile = kHostileRichTexts[rng() % std::size(kHostileRichTexts)];
            hostile.replace("\\", "\\\\");
            t.replace(from, to - from, hostile);
        }
        }
    }
    return t;
}

class DamagedLayouts : public ReportTest {
protected:
    DamagedLayouts()
    {
        areas_.setVar(QStringLiteral("rtftext"), QString::fromLatin1(titleRtf()));
        areas_.setVar(QStringLiteral("footer"), QStringLiteral("Prepared by \\b Tavrell\\b0"));
        for (const char *name : {"_pgfooter", "_pgwho", "_pgcontact"})
            areas_.setVar(QString::fromLatin1(name), QStringLiteral("Footer text"));
        areas_.setVar(QStringLiteral("startpn1"), 0);
        areas_.setVar(QStringLiteral("_grandtotal"), 3);
        table("titlesummary", {FieldDef::memo("titlepg")}, {{{"titlepg", QString::fromLatin1(titleRtf())}}});
        std::vector<Row> objects;
        for (int i = 0; i < 12; ++i)
            objects.push_back({{"id", i + 1},
                               {"category", i < 6 ? "Art" : "Furniture"},
                               {"descriptio", QStringLiteral("Object %1, described at some length so it wraps ").arg(i).repeated(1 + i % 3)},
                               {"value", 100.0 * (i + 1)},
                               {"notes", i % 3 ? QString::fromLatin1(titleRtf()) : QString()}});
        table("object",
              {FieldDef::integer("id"), FieldDef::character("category", 20), FieldDef::memo("descriptio"),
               FieldDef::numeric("value", 12, 2), FieldDef::memo("notes")},
              objects);
    }

    // Lays the file out; a typed error is an answer too. Anything else (another
    // exception, a crash, a sanitizer's report) fails the test.
    // True when it printed.
    bool layOut(const QByteArray &text, Mode mode = Mode::Counting)
    {
        writeLayout(QStringLiteral("damaged"), text);
        areas_.area(QStringLiteral("object")).goTop();
        Listener::Options o = mode == Mode::Pdf ? pdfOptions(path(QStringLiteral("damaged.pdf"))) : Listener::Options();
        o.paper = QPageSize(QPageSize::Letter);
        try {
            Listener l(mode, areas_, callbacks_, o);
            l.queue(path(QStringLiteral("reports/damaged")));
            l.run();
            if (l.jobOpen())
                l.endJob();
            EXPECT_GE(l.pageTotal(), 0);
            return true;
        } catch (const common::Error &) {
            return false;
        }
    }
};

TEST_F(DamagedLayouts, TheSeedsPrint)
{
    // The mutations start from layouts that print, or they would try only the reader's refusals.
    for (const QByteArray &seed : {richLayout(), richLabels(), readFile(QStringLiteral(TAVRELL_SECTION_LAYOUTS "/title.tvl"))}) {
        writeLayout(QStringLiteral("seed"), seed);
        Listener l(Mode::Counting, areas_, callbacks_);
        l.queue(path(QStringLiteral("reports/seed")));
        l.run();
        EXPECT_GE(l.pageTotal(), 1);
    }
}

TEST_F(DamagedLayouts, MutatedLayoutsAndRichTextsAreRefusedOrPrinted)
{
    // Half the mutations are of the rich-text layouts, a quarter of the title
    // page's, the rest of the other shipped layouts (which mostly reach the
    // reader and the check of their expressions: their cursors are not here).
    const QByteArray rich = richLayout(), labels = richLabels(), title = readFile(QStringLiteral(TAVRELL_SECTION_LAYOUTS "/title.tvl"));
    std::vector<QByteArray> others;
    for (const char *folder : {TAVRELL_SHIPPED_REPORTS, TAVRELL_SECTION_LAYOUTS})
        for (const QFileInfo &f : QDir(QString::fromLatin1(folder)).entryInfoList({QStringLiteral("*.tvl")}))
            others.push_back(readFile(f.filePath()));
    std::mt19937 rng(20261229);
    const QByteArray rtf = titleRtf();
    int printed = 0;
    for (int i = 0; i < 3000; ++i) {
        const quint32 pick = rng() % 4;
        const QByteArray &seed = pick < 2 ? (rng() % 4 ? rich : labels) : pick == 2 ? title : others[rng() % others.size()];
        const QByteArray text = mutated(seed, rng);
        // Every other time the rich text the layout prints is damaged as well.
        areas_.setVar(QStringLiteral("rtftext"), QString::fromLatin1(i % 2 ? damagedText(rtf, rng) : rtf));
        SCOPED_TRACE(QStringLiteral("mutation %1: %2").arg(i).arg(QString::fromUtf8(text.left(2000))).toStdString());
        // A few of them written as a PDF, where pages are painted as well as laid out.
        printed += layOut(text, i % 100 == 7 ? Mode::Pdf : Mode::Counting);
    }
    // Enough of them reach the printing, or the run tries little more than the reader's refusals.
    EXPECT_GT(printed, 300);
}

// What mutations once brought down: each prints what can be read of it, as
// a PDF too.
TEST_F(DamagedLayouts, LayoutsThatOnceFailedPrint)
{
    const QFileInfoList files = QDir(QStringLiteral(TAVRELL_DAMAGED_LAYOUTS)).entryInfoList({QStringLiteral("*.tvl")});
    ASSERT_FALSE(files.isEmpty());
    for (const QFileInfo &f : files) {
        SCOPED_TRACE(f.fileName().toStdString());
        for (Mode mode : {Mode::Counting, Mode::Pdf}) {
            writeLayout(QStringLiteral("damaged"), readFile(f.filePath()));
            Listener::Options o = mode == Mode::Pdf ? pdfOptions(path(QStringLiteral("damaged.pdf"))) : Listener::Options();
            Listener l(mode, areas_, callbacks_, o);
            l.queue(path(QStringLiteral("reports/damaged")));
            l.run();
            if (l.jobOpen())
                l.endJob();
            EXPECT_GE(l.pageTotal(), 1);
        }
    }
}

} // namespace
} // namespace platform::report::testing
