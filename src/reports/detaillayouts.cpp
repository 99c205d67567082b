#include "reports/detaillayouts.h"

#include "binding/captions.h"
#include "common/errors.h"
#include "reports/run.h"
#include "reports/sidereports.h"
#include "workspace/frame/statistics.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace reports {

std::array<bool, 13> printedFields(char letter)
{
    // The objects page's table, where J and K print every field.
    std::array<bool, 13> all;
    all.fill(true);
    if (letter == 'j' || letter == 'k')
        return all;
    const auto fields = workspace::frame::reportfieldssetup(QStringLiteral("Use Report Format ") + QChar(letter).toUpper());
    return fields ? fields->enabled : all;
}

namespace {

constexpr double kWidth = 504; // letter paper less the margins
// Where the money column of the condensed formats starts: room for the
// longest valuation name in its heading.
constexpr double kMoneyX = 358;

const char *const kCrLf = "CHR(13) + CHR(10)";

QJsonObject font(double size, bool bold = false)
{
    QJsonObject f{{"face", "Arial"}, {"size", size}};
    if (bold)
        f.insert("bold", true);
    return f;
}

struct Text {
    QString name;
    double x, y, w, h;
    QString expr;
    double size = 10;
    bool bold = false;
    bool stretch = false;
    QString align;
    QString when;
    int keepLines = 0;
};

QJsonObject item(const Text &t)
{
    QJsonObject o{{"type", "text"}, {"name", t.name}, {"x", t.x}, {"y", t.y}, {"width", t.w}, {"height", t.h},
                  {"expr", t.expr}, {"font", font(t.size, t.bold)}};
    if (t.stretch)
        o.insert("stretch", true);
    if (!t.align.isEmpty())
        o.insert("align", t.align);
    if (!t.when.isEmpty())
        o.insert("printWhen", t.when);
    if (t.keepLines > 0)
        o.insert("keepLines", t.keepLines);
    return o;
}

QJsonObject band(double height, const QJsonArray &items)
{
    return {{"height", height}, {"items", items}};
}

QJsonObject collapsing(QJsonObject o)
{
    o.insert("collapse", true);
    return o;
}

QJsonObject line(const char *name, double y)
{
    return {{"type", "line"}, {"name", name}, {"x", 0}, {"y", y}, {"width", kWidth}, {"height", 0}, {"pen", 0.5}};
}

QJsonObject picture(const QString &name, double x, double y, double w, double h, const QString &slot)
{
    return {{"type", "picture"}, {"name", name},  {"x", x},           {"y", y},
            {"width", w},        {"height", h},   {"path", "ALLTRIM(" + slot + ")"}, {"scaling", "fit"}};
}

const QString kObjectId = QStringLiteral("IIF(preferences.use_number, ALLTRIM(id_own), ALLTRIM(STR(id)))");

// What ends an object in the continuous layouts: "End of ID" and its number
// when the report asks for it, and the dividing line before the next object.
// The band is `height` high without them; they add kObjectEnd.
constexpr double kObjectEnd = 18;

// The lines of an object's text that a page break leaves together: its heading
// never stands at a page's foot with fewer under it, and no page goes on with
// less of it than that before its pictures or its end.
constexpr int kKeepLines = 3;

void objectEnd(QJsonArray &items, double y, const QString &when = {})
{
    items.append(QJsonObject{{"type", "text"}, {"name", "txtEndOf"}, {"x", 0}, {"y", y + 2}, {"width", kWidth},
                             {"height", 11}, {"expr", "'End of ID ' + " + kObjectId}, {"font", font(8, false)},
                             {"printWhen", when.isEmpty() ? QStringLiteral("_pendof") : "_pendof AND " + when},
                             {"collapse", true}});
    items.append(QJsonObject{{"type", "line"},  {"name", "linRule"}, {"x", 0},   {"y", y + 15},
                             {"width", kWidth}, {"height", 0},      {"pen", 0.25}, {"color", "#b0b0b0"},
                             {"printWhen", "_pline AND RECNO() <> lastrecno"}});
    // Room for the line, given up with it.
    items.append(QJsonObject{{"type", "box"}, {"name", "boxRule"}, {"x", 0}, {"y", y + 13}, {"width", kWidth},
                             {"height", 5}, {"pen", 0}, {"printWhen", "_pline AND RECNO() <> lastrecno"},
                             {"collapse", true}});
}

// The signature line after the last object, when the report asks for it.
QJsonObject signatureLine()
{
    const QString when = QStringLiteral("_psigline");
    auto hidden = [&](QJsonObject o) {
        o.insert("printWhen", when);
        o.insert("collapse", true);
        return o;
    };
    QJsonArray items{
        hidden({{"type", "box"}, {"name", "boxSignature"}, {"x", 0}, {"y", 0}, {"width", kWidth}, {"height", 33}, {"pen", 0}}),
        hidden({{"type", "line"}, {"name", "linSignature"}, {"x", 0}, {"y", 30}, {"width", 240}, {"height", 0}, {"pen", 0.75}}),
        hidden({{"type", "line"}, {"name", "linSignatureDate"}, {"x", 300}, {"y", 30}, {"width", 150}, {"height", 0},
                {"pen", 0.75}}),
        hidden(item({"txtSigner", 0, 33, 240, 12, "IIF(EMPTY(_pgsigner), 'Appraiser', _pgsigner)", 9})),
        hidden(item({"txtSignatureDate", 300, 33, 150, 12, "'Date'", 9})),
    };
    return band(45, items);
}

QString caption(const char *label, const char *standard)
{
    return QStringLiteral("IIF(EMPTY(labels.%1), '%2', ALLTRIM(labels.%1))").arg(QLatin1String(label), QLatin1String(standard));
}

// Lines "Caption: value" of the fields that are not empty, one text without
// blank lines: each line is led by a line end, and the first one is cut off.
QString lines(const QStringList &parts)
{
    if (parts.isEmpty())
        return QStringLiteral("''");
    return QStringLiteral("SUBSTR(%1, 3)").arg(parts.join(QStringLiteral(" + ")));
}

QString fieldLine(const QString &field, const QString &captionExpr)
{
    return QStringLiteral("IIF(EMPTY(%1), '', %2 + %3 + ': ' + ALLTRIM(%1))").arg(field, QLatin1String(kCrLf), captionExpr);
}

QString money(const QString &amount)
{
    return QStringLiteral("'$' + ALLTRIM(TRANSFORM(%1, '999,999,999,999.99'))").arg(amount);
}

const QString kCategory = caption("cat", "Category");

QString categoryLine()
{
    return QStringLiteral("IIF(EMPTY(category), '', %1 + %2 + ': ' + ALLTRIM(category) + IIF(EMPTY(subcat), '', ' / ' + ALLTRIM(subcat)))")
        .arg(QLatin1String(kCrLf), kCategory);
}

// The name of valuation `n` (0 for the first, `value`) as the appraisal
// names it; an unnamed one is "Value", "Value 2" ... as the summaries head it.
QString valuationName(int n)
{
    const QString typed = n == 0 ? QStringLiteral("IIF(UPPER(ALLTRIM(preferences.appr_type)) == 'OTHER', "
                                                  "ALLTRIM(preferences.appr_typeo), ALLTRIM(preferences.appr_type))")
                                 : QStringLiteral("ALLTRIM(preferences.val%1)").arg(n);
    const QString fallback = n == 0 ? QStringLiteral("Value") : QStringLiteral("Value %1").arg(n + 1);
    return QStringLiteral("IIF(EMPTY(%1), '%2', %1)").arg(typed, fallback);
}

// The quantity when the report prints quantities, then the valuations the
// appraisal uses, each named as the appraisal names it, when it prints values.
QString valuesText()
{
    QStringList parts;
    parts << QStringLiteral("IIF(_pqty, %1 + 'Quantity: ' + ALLTRIM(STR(quantity)), '')").arg(QLatin1String(kCrLf));
    parts << QStringLiteral("IIF(_pvalues AND preferences.use_val, %1 + %2 + ': ' + %3, '')")
                 .arg(QLatin1String(kCrLf), valuationName(0), money(QStringLiteral("value")));
    for (int i = 1; i <= 4; ++i)
        parts << QStringLiteral("IIF(_pvalues AND preferences.use_val%1, %2 + %3 + ': ' + %4, '')")
                     .arg(i)
                     .arg(QLatin1String(kCrLf), valuationName(i), money(QStringLiteral("val%1").arg(i)));
    return lines(parts);
}

// The quantity and the amounts alone, one line each, under column headings
// that name them (valuationCaptions), so that a condensed row stays as low
// as its picture. Format E lists the primary value alone, as the appraiser is
// reminded when choosing it.
QString valueAmounts(bool primaryOnly)
{
    QStringList parts;
    parts << QStringLiteral("IIF(_pqty, %1 + ALLTRIM(STR(quantity)), '')").arg(QLatin1String(kCrLf));
    parts << QStringLiteral("IIF(_pvalues AND preferences.use_val, %1 + %2, '')")
                 .arg(QLatin1String(kCrLf), money(QStringLiteral("value")));
    for (int i = 1; i <= (primaryOnly ? 0 : 4); ++i)
        parts << QStringLiteral("IIF(_pvalues AND preferences.use_val%1, %2 + %3, '')")
                     .arg(i)
                     .arg(QLatin1String(kCrLf), money(QStringLiteral("val%1").arg(i)));
    return lines(parts);
}

QString valuationCaptions(bool primaryOnly)
{
    QStringList parts;
    parts << QStringLiteral("IIF(_pqty, %1 + 'Quantity', '')").arg(QLatin1String(kCrLf));
    parts << QStringLiteral("IIF(_pvalues AND preferences.use_val, %1 + %2, '')").arg(QLatin1String(kCrLf), valuationName(0));
    for (int i = 1; i <= (primaryOnly ? 0 : 4); ++i)
        parts << QStringLiteral("IIF(_pvalues AND preferences.use_val%1, %2 + %3, '')")
                     .arg(i)
                     .arg(QLatin1String(kCrLf), valuationName(i));
    return lines(parts);
}

// The printed descriptive fields of a format, with the flex fields where the format prints them.
QString fieldsText(char letter, bool withCategory, bool withFlex)
{
    QStringList parts;
    if (withCategory)
        parts << categoryLine();
    const std::array<bool, 13> printed = printedFields(letter);
    const auto &fields = workspace::frame::descriptiveFields();
    for (size_t i = 0; i < fields.size(); ++i)
        if (printed[i])
            parts << fieldLine(QString::fromLatin1(fields[i].object), caption(fields[i].label, fields[i].standard));
    if (withFlex)
        for (const auto &f : workspace::frame::flexFields())
            parts << fieldLine(QString::fromLatin1(f.object), caption(f.label, f.standard));
    return lines(parts);
}

// The page header's columns below the frame, for the list formats.
QJsonObject pageHeader(bool columns, double pictureWidth, bool primaryOnly)
{
    QJsonArray items = pageHeaderFrame(QStringLiteral("ALLTRIM(preferences.rep_title)"));
    if (!columns)
        return band(kFrameHeader, items);
    // The column headings, the money column's naming the quantity and each
    // valuation on a line of its own as the rows print them; the rule under
    // them moves down with them.
    const double id = pictureWidth > 0 ? pictureWidth + 8 : 0;
    const double y = kFrameHeader + 2;
    items.append(item({"lblId", id + 2, y, 58, 12, "_pidcap", 8, true}));
    items.append(item({"lblObject", id + 64, y, kMoneyX - 8 - (id + 64), 12, "'Object'", 8, true}));
    items.append(item({"lblValue", kMoneyX, y, kWidth - kMoneyX, 12, valuationCaptions(primaryOnly), 8, true, true, "right"}));
    items.append(QJsonObject{{"type", "line"}, {"name", "linHeading"}, {"x", 0}, {"y", y + 14}, {"width", kWidth}, {"height", 0},
                             {"pen", 0.5}, {"color", "#808080"}});
    return band(kFrameHeader + 20, items);
}

QJsonObject pageFooter()
{
    return band(kFrameFooter, pageFooterFrame(QStringLiteral("'Page ' + ALLTRIM(STR(PAGENO() + startpn1)) + ' of ' + "
                                                             "ALLTRIM(STR(_grandtotal))")));
}

// The ID and category of an object, its values at the right.
void heading(QJsonArray &items, double y)
{
    items.append(item({"txtId", 0, y, 300, 14,
                       "_pidcap + ': ' + " + kObjectId +
                           " + IIF(EMPTY(category), '', '    ' + " + kCategory +
                           " + ': ' + ALLTRIM(category) + IIF(EMPTY(subcat), '', ' / ' + ALLTRIM(subcat)))",
                       11, true, true}));
    items.append(item({"txtValues", 304, y, 200, 14, valuesText(), 10, true, true, "right"}));
}

void threePictures(QJsonArray &items, double y, double w, double h)
{
    const double gap = (kWidth - 3 * w) / 2;
    for (int i = 0; i < 3; ++i) {
        const QString slot = QStringLiteral("image%1").arg(i + 1);
        items.append(picture(QStringLiteral("imgPicture%1").arg(i + 1), i * (w + gap), y, w, h, slot));
        items.append(item({QStringLiteral("txtCaption%1").arg(i + 1), i * (w + gap), y + h + 3, w, 10,
                           "ALLTRIM(" + slot + "c)", 8, false, true}));
    }
}

void onePicture(QJsonArray &items, double x, double y, double w, double h, int slot, bool withCaption = true)
{
    const QString s = QStringLiteral("image%1").arg(slot);
    items.append(picture(QStringLiteral("imgPicture%1").arg(slot), x, y, w, h, s));
    if (withCaption)
        items.append(item({QStringLiteral("txtCaption%1").arg(slot), x, y + h + 3, w, 10, "ALLTRIM(" + s + "c)", 8, false,
                           true}));
}

// At the top of each further page an object goes on to: whose it is, by its
// ID and the first line of its type.
QJsonObject continued()
{
    const QString type = QStringLiteral("STRTRAN(STRTRAN(ALLTRIM(type), CHR(13), ' '), CHR(10), '')");
    const QString shortType = QStringLiteral("IIF(LEN(%1) > 70, LEFT(%1, 67) + '...', %1)").arg(type);
    return band(18, {item({"txtContinued", 0, 0, kWidth, 14,
                           "_pidcap + ': ' + " + kObjectId + " + IIF(EMPTY(type), '', '  ' + " + shortType +
                               ") + ' (continued)'",
                           10, true})});
}

// A block per object: the heading, the fields and the pictures where the format puts them.
QJsonObject blockDetail(char letter, bool images, bool continuous)
{
    QJsonArray items;
    const bool flex = letter == 'b' || letter == 'j';
    double y = 0;
    heading(items, y);
    y = 20;
    auto fields = [&](double at) {
        items.append(item({"txtFields", 0, at, kWidth, 12, fieldsText(letter, false, flex), 10, false, true, {}, {}, kKeepLines}));
        return at + 20;
    };
    if (!images) {
        y = fields(y);
    } else {
        switch (letter) {
        case 'a':
            y = fields(y);
            threePictures(items, y, 156, 117);
            y += 117 + 16;
            break;
        case 'b':
            threePictures(items, y, 156, 117);
            y = fields(y + 117 + 18);
            break;
        case 'c':
            y = fields(y);
            onePicture(items, (kWidth - 300) / 2, y, 300, 225, 1);
            y += 225 + 16;
            break;
        case 'd':
            onePicture(items, 0, y, 300, 225, 1);
            onePicture(items, 312, y, 192, 108, 2, false);
            onePicture(items, 312, y + 117, 192, 108, 3, false);
            y = fields(y + 225 + 18);
            break;
        case 'j':
            onePicture(items, (kWidth - 300) / 2, y, 300, 225, 1);
            y = fields(y + 225 + 18);
            break;
        default:
            break;
        }
    }
    if (continuous) {
        objectEnd(items, y);
        y += kObjectEnd;
    }
    QJsonObject detail = band(y + 6, items);
    detail.insert("onRowEntry", "indexupdate()");
    detail.insert("continued", continued());
    if (!continuous)
        detail.insert("newPage", true);
    return detail;
}

// One line of a list per object, as low as its picture: the texts beside it
// grow the row only when they run past its foot.
QJsonObject listDetail(char letter, bool images, bool continuous)
{
    const bool large = letter == 'h' || letter == 'i';
    const double pw = images ? (large ? 108 : 72) : 0, ph = images ? (large ? 81 : 54) : 0;
    const double id = images ? pw + 8 : 0;
    const bool withCategory = letter == 'e' || letter == 'h' || letter == 'i';
    const double textHeight = std::max(ph, 12.0);
    QJsonArray items;
    if (images)
        items.append(picture("imgPicture1", 0, 3, pw, ph, "image1"));
    items.append(item({"txtId", id + 2, 3, 58, textHeight, kObjectId, 9, true, true}));
    items.append(item({"txtFields", id + 64, 3, kMoneyX - 8 - (id + 64), textHeight, fieldsText(letter, withCategory, false), 9,
                       false, true, {}, {}, kKeepLines}));
    items.append(item({"txtValues", kMoneyX, 3, kWidth - kMoneyX, textHeight, valueAmounts(letter == 'e'), 9, false, true, "right"}));
    double height = textHeight + 6;
    if (continuous) {
        objectEnd(items, height - 2);
        height += kObjectEnd - 2;
    }
    QJsonObject detail = band(height, items);
    detail.insert("onRowEntry", "indexupdate()");
    detail.insert("continued", continued());
    // A row of the list is never split, unless it is taller than a page.
    detail.insert("keepTogether", true);
    if (!continuous)
        detail.insert("newPage", true);
    return detail;
}

// Format K: the object in a group header, its set lines and printable
// comparables side by side in the detail band below it.
void formatK(QJsonObject &bands, QJsonObject &layout, bool images, bool continuous)
{
    layout.insert("children", QJsonArray{QJsonObject{{"cursor", "objectset"}, {"tag", "serialno"}, {"key", "serialno"}},
                                         QJsonObject{{"cursor", "comparable"}, {"tag", "serialno"}, {"key", "serialno"}}});
    QJsonArray head;
    double y = 0;
    if (images) {
        threePictures(head, 0, 156, 117);
        y = 117 + 18;
    }
    heading(head, y);
    head.append(item({"txtFields", 0, y + 20, kWidth, 12, fieldsText('k', false, true), 10, false, true, {}, {}, kKeepLines}));
    y += 40;
    // The lists' headings, or the object's end here when it has no lists.
    const QString lists = QStringLiteral("(use_set OR compno > 0)");
    head.append(collapsing(item({"lblSets", 0, y, 244, 12, "'Set Details'", 9, true, false, {}, "use_set"})));
    head.append(collapsing(item({"lblComparables", 260, y, 244, 12, "'Comparables'", 9, true, false, {}, "compno > 0"})));
    QJsonObject boxLists{{"type", "box"}, {"name", "boxLists"}, {"x", 0}, {"y", y}, {"width", kWidth}, {"height", 16},
                         {"pen", 0}, {"printWhen", lists}, {"collapse", true}};
    head.append(boxLists);
    if (continuous)
        head.append(QJsonObject{{"type", "text"}, {"name", "txtEndOf"}, {"x", 0}, {"y", y + 16}, {"width", kWidth},
                                {"height", 11}, {"expr", "'End of ID ' + " + kObjectId}, {"font", font(8, false)},
                                {"printWhen", "_pendof AND NOT " + lists}, {"collapse", true}});
    QJsonObject header = band(y + (continuous ? 29 : 16), head);
    // The object's index entry names the page its block starts on, however
    // far its fields or its set lines run on.
    header.insert("onEntry", "indexupdate()");
    header.insert("continued", continued());
    if (!continuous)
        header.insert("newPage", true);
    QJsonArray foot;
    if (continuous)
        objectEnd(foot, 0, lists);
    QJsonObject footer = band(continuous ? kObjectEnd + 2 : 8, foot);
    // The end mark stays with the object's last set line or comparable.
    footer.insert("keepWithPrevious", true);
    bands.insert("groups", QJsonArray{QJsonObject{{"key", "serialno"}, {"header", header}, {"footer", footer}}});
    // Without values a set line keeps its count and a comparable its name,
    // date and description: what was sold and when, not for how much. Without
    // quantities the set line keeps its price each.
    const QString set = QStringLiteral("IIF(EMPTY(objectset.desc), '', ALLTRIM(objectset.desc) + "
                                       "IIF(_pqty, '  ' + ALLTRIM(STR(objectset.quantity)), '') + "
                                       "IIF(_pvalues, IIF(_pqty, ' x ', '  ') + %1, ''))")
                            .arg(money(QStringLiteral("objectset.priceeach")));
    const QString comparable =
        QStringLiteral("IIF(EMPTY(comparable.name) AND EMPTY(comparable.desc), '', ALLTRIM(comparable.name) + "
                       "IIF(EMPTY(comparable.date), '', '  ' + DTOC(comparable.date)) + "
                       "IIF(_pvalues, '  ' + ALLTRIM(comparable.valuetype) + ' ' + %1, '') + "
                       "IIF(EMPTY(comparable.desc), '', %2 + ALLTRIM(comparable.desc)))")
            .arg(money(QStringLiteral("comparable.value")), QLatin1String(kCrLf));
    bands.insert("detail", band(16, {item({"txtSetLine", 0, 2, 244, 12, set, 9, false, true}),
                                     item({"txtComparable", 260, 2, 244, 12, comparable, 9, false, true})}));
}

} // namespace

QJsonArray pageHeaderFrame(const QString &title, double width)
{
    // The banner is 468 by 60 pixels: at 72 to the inch it spans a 6.5-inch text width.
    QJsonObject banner{{"type", "picture"}, {"name", "imgBanner"}, {"x", (width - 468) / 2}, {"y", 0},
                       {"width", 468},      {"height", 64},          {"path", "_banner"},       {"scaling", "fit"}};
    const double half = width / 2 - 2;
    QJsonArray items{
        collapsing(banner),
        collapsing(item({"txtPrepared", 0, 64, half, 11, "_pgclient", 8, false, true})),
        collapsing(item({"txtAppraisal", width - half, 64, half, 11,
                         "ALLTRIM(_pgappid + IIF(EMPTY(_pgappid) OR EMPTY(_pgdate), '', '    ') + _pgdate)", 8, false, true,
                         "right"})),
    };
    if (title.isEmpty())
        return items;
    QJsonObject rule = line("linHeader", 97);
    rule.insert("width", width);
    items.append(item({"txtSection", 0, 77, width, 16, title, 12, true, true, "center"}));
    items.append(rule);
    return items;
}

QJsonArray pageFooterFrame(const QString &page, double width)
{
    QJsonObject rule = line("linFooter", 2);
    rule.insert("width", width);
    return {
        rule,
        item({"txtFooter", 0, 5, width - 124, 10, "_pgfooter", 8, false, true}),
        item({"txtPage", width - 120, 5, 120, 10, page, 8, false, false, "right"}),
        collapsing(item({"txtWho", 0, 15, width, 10, "_pgwho", 7.5, false, true})),
        collapsing(item({"txtContact", 0, 25, width, 10, "_pgcontact", 7.5, false, true})),
    };
}

QByteArray detailLayout(const QString &name)
{
    if (!detailLayoutNames().contains(name))
        throw common::Error("There is no detail layout called " + name.toStdString());
    const char letter = name.at(0).toLatin1();
    const bool continuous = name.mid(2, 4) == QLatin1String("cont");
    const bool images = name.endsWith(QLatin1String("-image"));
    const bool list = letter >= 'e' && letter <= 'i';
    const bool large = letter == 'h' || letter == 'i';
    QJsonObject layout{{"format", "tavrell-layout"}, {"version", 1}, {"cursor", "object"}};
    layout.insert("page", QJsonObject{{"size", "letter"},
                                      {"orientation", "portrait"},
                                      {"margins", QJsonObject{{"left", 54}, {"top", 45}, {"right", 54}, {"bottom", 45}}}});
    QJsonObject bands;
    bands.insert("pageHeader", pageHeader(list, images ? (large ? 108 : 72) : 0, letter == 'e'));
    if (letter == 'k')
        formatK(bands, layout, images, continuous);
    else
        bands.insert("detail", list ? listDetail(letter, images, continuous) : blockDetail(letter, images, continuous));
    bands.insert("summary", signatureLine());
    bands.insert("pageFooter", pageFooter());
    layout.insert("bands", bands);
    return QJsonDocument(layout).toJson(QJsonDocument::Indented);
}

QByteArray sideLayout(const QString &name)
{
    if (!sideLayoutNames().contains(name))
        throw common::Error("There is no side report layout called " + name.toStdString());
    const bool working = name.endsWith(QLatin1String("-working"));
    const bool images = name.contains(QLatin1String("image"));
    const bool onePerPage = working ? name.startsWith(QLatin1String("objectdetail1")) : name.endsWith(QLatin1Char('1'));
    // Every descriptive field, as format J prints them.
    QJsonObject layout =
        QJsonDocument::fromJson(detailLayout(QStringLiteral("j-%1%2").arg(onePerPage ? QStringLiteral("one") : QStringLiteral("cont"),
                                                                         images ? QStringLiteral("-image") : QString())))
            .object();
    layout.insert("cursor", working ? "object" : "singlecat");
    QJsonObject bands = layout.value("bands").toObject();
    // No index here, and no page offsets or page count.
    QJsonObject detail = bands.value("detail").toObject();
    detail.remove("onRowEntry");
    bands.insert("detail", detail);
    auto retitle = [&](const char *band, const QString &itemName, const QString &expr) {
        QJsonObject b = bands.value(QLatin1String(band)).toObject();
        QJsonArray items = b.value("items").toArray();
        for (auto it = items.begin(); it != items.end(); ++it) {
            QJsonObject i = it->toObject();
            if (i.value("name").toString() == itemName) {
                i.insert("expr", expr);
                *it = i;
            }
        }
        b.insert("items", items);
        bands.insert(QLatin1String(band), b);
    };
    retitle("pageHeader", QStringLiteral("txtSection"),
            working ? QStringLiteral("'Working Copy: ' + ALLTRIM(preferences.rep_title)")
                    : QStringLiteral("ALLTRIM(preferences.rep_title) + ': ' + ALLTRIM(_cat)"));
    retitle("pageFooter", QStringLiteral("txtPage"), QStringLiteral("'Page ' + ALLTRIM(STR(PAGENO()))"));
    layout.insert("bands", bands);
    return QJsonDocument(layout).toJson(QJsonDocument::Indented);
}

void writeDetailLayouts(const QString &folder)
{
    QDir().mkpath(folder);
    for (const QString &name : detailLayoutNames() + sideLayoutNames()) {
        QSaveFile f(QDir(folder).filePath(name + QStringLiteral(".tvl")));
        const QByteArray text = name.startsWith(QLatin1String("objectdetail")) ? sideLayout(name) : detailLayout(name);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) < 0 || !f.commit())
            throw common::Error("Cannot write the layout " + QDir::toNativeSeparators(f.fileName()).toStdString());
    }
}

} // namespace reports
