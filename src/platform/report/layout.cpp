#include "platform/report/layout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

namespace platform::report {

namespace {

const QString kFormat = QStringLiteral("tavrell-layout");
constexpr int kVersion = 1;
constexpr double kSlack = 0.01; // points: rounding in hand-written numbers

class Reader {
public:
    explicit Reader(const QString &layout) : layout_(layout) {}

    [[noreturn]] void fail(const QString &where, const QString &why) const
    {
        QString text = QStringLiteral("Report layout \"%1\"").arg(layout_);
        if (!where.isEmpty())
            text += QStringLiteral(", %1").arg(where);
        throw LayoutError((text + ": " + why).toStdString());
    }

    void onlyKeys(const QJsonObject &o, const QString &where, std::initializer_list<const char *> keys) const
    {
        QSet<QString> allowed;
        for (const char *k : keys)
            allowed.insert(QString::fromLatin1(k));
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!allowed.contains(it.key()))
                fail(where, QStringLiteral("unknown entry \"%1\"").arg(it.key()));
    }

    QJsonObject object(const QJsonValue &v, const QString &where) const
    {
        if (!v.isObject())
            fail(where, QStringLiteral("an object { } is expected"));
        return v.toObject();
    }

    double number(const QJsonObject &o, const char *key, const QString &where, double fallback, bool required = false,
                  double min = 0, double max = 100000) const
    {
        QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined()) {
            if (required)
                fail(where, QStringLiteral("\"%1\" is missing").arg(QLatin1String(key)));
            return fallback;
        }
        if (!v.isDouble())
            fail(where, QStringLiteral("\"%1\" must be a number").arg(QLatin1String(key)));
        double d = v.toDouble();
        if (d < min || d > max)
            fail(where, QStringLiteral("\"%1\" is out of range (%2)").arg(QLatin1String(key)).arg(d));
        return d;
    }

    QString string(const QJsonObject &o, const char *key, const QString &where, const QString &fallback = {},
                   bool required = false) const
    {
        QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined()) {
            if (required)
                fail(where, QStringLiteral("\"%1\" is missing").arg(QLatin1String(key)));
            return fallback;
        }
        if (!v.isString())
            fail(where, QStringLiteral("\"%1\" must be a text").arg(QLatin1String(key)));
        return v.toString();
    }

    bool boolean(const QJsonObject &o, const char *key, const QString &where, bool fallback) const
    {
        QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return fallback;
        if (!v.isBool())
            fail(where, QStringLiteral("\"%1\" must be true or false").arg(QLatin1String(key)));
        return v.toBool();
    }

    QColor color(const QJsonObject &o, const char *key, const QString &where, const QColor &fallback) const
    {
        QString s = string(o, key, where);
        if (s.isEmpty())
            return fallback;
        QColor c = QColor::fromString(s);
        if (!c.isValid())
            fail(where, QStringLiteral("\"%1\" is not a colour").arg(s));
        return c;
    }

    PageDef page(const QJsonValue &v) const
    {
        PageDef p;
        if (v.isUndefined())
            return p;
        const QString where = QStringLiteral("page");
        QJsonObject o = object(v, where);
        onlyKeys(o, where, {"size", "width", "height", "orientation", "margins"});
        QString size = string(o, "size", where).toLower();
        if (size.isEmpty() || size == "letter") {
            p.width = 612, p.height = 792;
        } else if (size == "legal") {
            p.width = 612, p.height = 1008;
        } else if (size == "a4") {
            p.width = 595.28, p.height = 841.89;
        } else if (size == "custom") {
            p.width = number(o, "width", where, 0, true, 72, 14400);
            p.height = number(o, "height", where, 0, true, 72, 14400);
        } else {
            fail(where, QStringLiteral("unknown page size \"%1\" (letter, legal, a4 or custom)").arg(size));
        }
        if (size != "custom" && (o.contains("width") || o.contains("height")))
            fail(where, QStringLiteral("\"width\" and \"height\" go with the size \"custom\""));
        QString orientation = string(o, "orientation", where, QStringLiteral("portrait")).toLower();
        if (orientation == "landscape") {
            p.landscape = true;
            std::swap(p.width, p.height);
        } else if (orientation != "portrait") {
            fail(where, QStringLiteral("orientation must be \"portrait\" or \"landscape\""));
        }
        if (o.contains("margins")) {
            const QString mw = QStringLiteral("page margins");
            QJsonObject m = object(o.value("margins"), mw);
            onlyKeys(m, mw, {"left", "top", "right", "bottom"});
            p.left = number(m, "left", mw, p.left);
            p.top = number(m, "top", mw, p.top);
            p.right = number(m, "right", mw, p.right);
            p.bottom = number(m, "bottom", mw, p.bottom);
        }
        if (p.left + p.right >= p.width - 36 || p.top + p.bottom >= p.height - 36)
            fail(where, QStringLiteral("the margins leave no room to print"));
        return p;
    }

    LabelDef labels(const QJsonValue &v, const PageDef &page) const
    {
        const QString where = QStringLiteral("labels");
        QJsonObject o = object(v, where);
        onlyKeys(o, where, {"columns", "rows", "width", "height", "columnPitch", "rowPitch", "left", "top"});
        LabelDef l;
        l.columns = int(number(o, "columns", where, 1, true, 1, 50));
        l.rows = int(number(o, "rows", where, 1, true, 1, 100));
        l.width = number(o, "width", where, 0, true, 9, 14400);
        l.height = number(o, "height", where, 0, true, 9, 14400);
        l.columnPitch = number(o, "columnPitch", where, l.width, false, l.width - kSlack, 14400);
        l.rowPitch = number(o, "rowPitch", where, l.height, false, l.height - kSlack, 14400);
        l.left = number(o, "left", where, 0);
        l.top = number(o, "top", where, 0);
        if (l.left + (l.columns - 1) * l.columnPitch + l.width > page.width + kSlack ||
            l.top + (l.rows - 1) * l.rowPitch + l.height > page.height + kSlack)
            fail(where, QStringLiteral("the labels do not fit on the page"));
        return l;
    }

    FontSpec font(const QJsonValue &v, const QString &where) const
    {
        if (v.isUndefined())
            fail(where, QStringLiteral("a text item needs a \"font\""));
        const QString fw = where + QStringLiteral(" font");
        QJsonObject o = object(v, fw);
        onlyKeys(o, fw, {"face", "size", "bold", "italic", "underline"});
        FontSpec f;
        f.face = string(o, "face", fw, {}, true).trimmed();
        if (f.face.isEmpty())
            fail(fw, QStringLiteral("the face is empty"));
        f.size = number(o, "size", fw, 10, false, 1, 200);
        f.bold = boolean(o, "bold", fw, false);
        f.italic = boolean(o, "italic", fw, false);
        f.underline = boolean(o, "underline", fw, false);
        return f;
    }

    ItemDef item(const QJsonValue &v, const QString &band, int index, double bandWidth, double bandHeight) const
    {
        QString where = QStringLiteral("%1 item %2").arg(band).arg(index + 1);
        QJsonObject o = object(v, where);
        ItemDef it;
        it.name = string(o, "name", where);
        if (!it.name.isEmpty())
            where = QStringLiteral("%1 item \"%2\"").arg(band, it.name);
        else
            it.name = QStringLiteral("item %1").arg(index + 1);
        QString type = string(o, "type", where, {}, true);
        if (type == "text") {
            it.kind = ItemKind::Text;
            onlyKeys(o, where, {"type", "name", "x", "y", "width", "height", "expr", "printWhen", "font", "align",
                                "color", "stretch", "repeat", "collapse", "keepLines", "valign"});
            it.expr = string(o, "expr", where, {}, true);
            it.font = font(o.value("font"), where);
            QString align = string(o, "align", where, QStringLiteral("left")).toLower();
            if (align == "left")
                it.align = Align::Left;
            else if (align == "center")
                it.align = Align::Center;
            else if (align == "right")
                it.align = Align::Right;
            else
                fail(where, QStringLiteral("align must be \"left\", \"center\" or \"right\""));
            it.stretch = boolean(o, "stretch", where, false);
            it.keepLines = int(number(o, "keepLines", where, 0, false, 0, 20));
            if (it.keepLines != number(o, "keepLines", where, 0, false, 0, 20))
                fail(where, QStringLiteral("keepLines must be a whole number"));
            const QString valign = string(o, "valign", where, QStringLiteral("top")).toLower();
            if (valign != "top" && valign != "bottom")
                fail(where, QStringLiteral("valign must be \"top\" or \"bottom\""));
            it.bottom = valign == "bottom";
            if (it.keepLines > 0 && !it.stretch)
                fail(where, QStringLiteral("keepLines needs a stretching text"));
        } else if (type == "richtext") {
            it.kind = ItemKind::RichText;
            onlyKeys(o, where, {"type", "name", "x", "y", "width", "height", "expr", "printWhen", "font", "color", "repeat", "collapse"});
            it.expr = string(o, "expr", where, {}, true);
            if (o.contains("font"))
                it.font = font(o.value("font"), where);
        } else if (type == "picture") {
            it.kind = ItemKind::Picture;
            onlyKeys(o, where, {"type", "name", "x", "y", "width", "height", "path", "printWhen", "scaling", "repeat", "collapse"});
            it.expr = string(o, "path", where, {}, true);
            QString s = string(o, "scaling", where, QStringLiteral("fit")).toLower();
            if (s == "fit")
                it.scaling = Scaling::Fit;
            else if (s == "stretch")
                it.scaling = Scaling::Stretch;
            else if (s == "clip")
                it.scaling = Scaling::Clip;
            else
                fail(where, QStringLiteral("scaling must be \"fit\", \"stretch\" or \"clip\""));
        } else if (type == "line" || type == "box") {
            it.kind = type == "line" ? ItemKind::Line : ItemKind::Box;
            onlyKeys(o, where, {"type", "name", "x", "y", "width", "height", "printWhen", "pen", "color", "fill", "repeat", "collapse"});
            if (type == "box")
                it.fill = color(o, "fill", where, QColor());
            else if (o.contains("fill"))
                fail(where, QStringLiteral("a line has no fill"));
            it.pen = number(o, "pen", where, 0.5, false, 0, 72);
        } else {
            fail(where, QStringLiteral("unknown item type \"%1\" (text, richtext, picture, line or box)").arg(type));
        }
        it.color = color(o, "color", where, Qt::black);
        it.printWhen = string(o, "printWhen", where);
        it.repeat = boolean(o, "repeat", where, true);
        it.collapse = boolean(o, "collapse", where, false);
        double x = number(o, "x", where, 0, true, 0);
        double y = number(o, "y", where, 0, true, 0);
        double w = number(o, "width", where, 0, true, 0);
        double h = number(o, "height", where, 0, true, 0);
        if (it.kind != ItemKind::Line && (w <= 0 || h <= 0))
            fail(where, QStringLiteral("width and height must be above 0"));
        if (x + w > bandWidth + kSlack || y + h > bandHeight + kSlack)
            fail(where, QStringLiteral("the item lies outside its band"));
        it.rect = QRectF(x, y, w, h);
        return it;
    }

    enum class BandKind { Plain, Detail, GroupHeader, GroupFooter, Continued };

    BandDef band(const QJsonValue &v, const QString &name, double width, BandKind kind) const
    {
        BandDef b;
        if (v.isUndefined())
            return b;
        QJsonObject o = object(v, name);
        if (kind == BandKind::Detail)
            onlyKeys(o, name, {"height", "items", "onEntry", "onExit", "newPage", "onRowEntry", "continued", "keepTogether"});
        else if (kind == BandKind::GroupHeader)
            onlyKeys(o, name, {"height", "items", "onEntry", "onExit", "newPage", "repeatOnNewPage", "continued", "keepTogether"});
        else if (kind == BandKind::GroupFooter)
            onlyKeys(o, name, {"height", "items", "onEntry", "onExit", "keepTogether", "keepWithPrevious"});
        else if (kind == BandKind::Continued)
            onlyKeys(o, name, {"height", "items"});
        else
            onlyKeys(o, name, {"height", "items", "onEntry", "onExit"});
        b.present = true;
        b.height = number(o, "height", name, 0, true, 0, 14400);
        b.onEntry = string(o, "onEntry", name);
        b.onExit = string(o, "onExit", name);
        b.newPage = boolean(o, "newPage", name, false);
        b.onRowEntry = string(o, "onRowEntry", name);
        b.repeatOnNewPage = boolean(o, "repeatOnNewPage", name, false);
        b.keepTogether = boolean(o, "keepTogether", name, false);
        b.keepWithPrevious = boolean(o, "keepWithPrevious", name, false);
        QJsonValue items = o.value("items");
        if (!items.isUndefined() && !items.isArray())
            fail(name, QStringLiteral("\"items\" must be a list [ ]"));
        const QJsonArray list = items.toArray();
        for (int i = 0; i < list.size(); ++i)
            b.items.push_back(item(list[i], name, i, width, b.height));
        if (o.contains("continued"))
            b.continued = std::make_shared<const BandDef>(band(o.value("continued"), name + QStringLiteral(" continued"), width,
                                                               BandKind::Continued));
        return b;
    }

    const QString &layout_;
};

} // namespace

LayoutDef parseLayout(const QByteArray &text, const QString &name, const QString &path)
{
    Reader r(name);
    QJsonParseError err;
    QJsonDocument doc = QJsonDocument::fromJson(text, &err);
    auto notALayout = [&](const QString &why) {
        throw LayoutError(QStringLiteral("Report layout \"%1\": not a layout file (%2)").arg(name, why).toStdString(),
                          LayoutError::kNotALayout);
    };
    if (err.error != QJsonParseError::NoError)
        notALayout(QStringLiteral("%1 at character %2").arg(err.errorString()).arg(err.offset));
    if (!doc.isObject() || doc.object().value("format").toString() != kFormat)
        notALayout(QStringLiteral("it is not marked \"format\": \"%1\"").arg(kFormat));
    const QJsonObject o = doc.object();
    r.onlyKeys(o, {}, {"format", "version", "cursor", "children", "page", "labels", "bands", "variables"});
    int version = int(r.number(o, "version", {}, 0, true, 0, 1000));
    if (version != kVersion)
        r.fail({}, QStringLiteral("version %1 is not known to this program (it reads version %2)").arg(version).arg(kVersion));

    LayoutDef l;
    l.name = name;
    l.path = path;
    l.cursor = r.string(o, "cursor", {}).trimmed();
    l.page = r.page(o.value("page"));
    if (o.contains("children")) {
        if (!o.value("children").isArray())
            r.fail(QStringLiteral("children"), QStringLiteral("a list [ ] is expected"));
        if (l.cursor.isEmpty())
            r.fail(QStringLiteral("children"), QStringLiteral("child rows need the layout's own \"cursor\""));
        const QJsonArray list = o.value("children").toArray();
        for (int i = 0; i < list.size(); ++i) {
            const QString where = QStringLiteral("child %1").arg(i + 1);
            QJsonObject c = r.object(list[i], where);
            r.onlyKeys(c, where, {"cursor", "tag", "key"});
            l.children.push_back({r.string(c, "cursor", where, {}, true).trimmed(), r.string(c, "tag", where, {}, true).trimmed(),
                                  r.string(c, "key", where, {}, true)});
        }
    }

    double width = l.page.width - l.page.left - l.page.right;
    if (o.contains("labels")) {
        l.labels = r.labels(o.value("labels"), l.page);
        width = l.labels->width;
    }

    const QString bw = QStringLiteral("bands");
    QJsonObject bands = r.object(o.value("bands"), bw);
    r.onlyKeys(bands, bw, {"title", "pageHeader", "groups", "detail", "summary", "pageFooter"});
    if (l.labels) {
        for (const char *k : {"title", "pageHeader", "groups", "summary", "pageFooter"})
            if (bands.contains(QLatin1String(k)))
                r.fail(bw, QStringLiteral("a label layout has only its detail band, not \"%1\"").arg(QLatin1String(k)));
        if (!l.children.empty())
            r.fail(QStringLiteral("children"), QStringLiteral("a label layout has no child rows"));
    }
    using BandKind = Reader::BandKind;
    l.title = r.band(bands.value("title"), QStringLiteral("title band"), width, BandKind::Plain);
    l.pageHeader = r.band(bands.value("pageHeader"), QStringLiteral("page header"), width, BandKind::Plain);
    l.pageFooter = r.band(bands.value("pageFooter"), QStringLiteral("page footer"), width, BandKind::Plain);
    l.detail = r.band(bands.value("detail"), QStringLiteral("detail band"), width, l.labels ? BandKind::Plain : BandKind::Detail);
    l.summary = r.band(bands.value("summary"), QStringLiteral("summary band"), width, BandKind::Plain);
    if (l.labels) {
        if (!l.detail.present)
            r.fail(bw, QStringLiteral("a label layout needs its detail band"));
        if (l.detail.height > l.labels->height + kSlack)
            r.fail(QStringLiteral("detail band"), QStringLiteral("it is higher than a label"));
    }
    if (bands.contains("groups")) {
        if (!bands.value("groups").isArray())
            r.fail(QStringLiteral("groups"), QStringLiteral("a list [ ] is expected"));
        const QJsonArray list = bands.value("groups").toArray();
        for (int i = 0; i < list.size(); ++i) {
            const QString where = QStringLiteral("group %1").arg(i + 1);
            QJsonObject g = r.object(list[i], where);
            r.onlyKeys(g, where, {"key", "header", "footer"});
            GroupDef def;
            def.key = r.string(g, "key", where, {}, true);
            if (def.key.trimmed().isEmpty())
                r.fail(where, QStringLiteral("the key is empty"));
            def.header = r.band(g.value("header"), where + QStringLiteral(" header"), width, BandKind::GroupHeader);
            def.footer = r.band(g.value("footer"), where + QStringLiteral(" footer"), width, BandKind::GroupFooter);
            l.groups.push_back(std::move(def));
        }
    }
    if (o.contains("variables")) {
        if (!o.value("variables").isArray())
            r.fail(QStringLiteral("variables"), QStringLiteral("a list [ ] is expected"));
        if (l.labels)
            r.fail(QStringLiteral("variables"), QStringLiteral("a label layout has no report variables"));
        const QJsonArray list = o.value("variables").toArray();
        QSet<QString> names;
        for (int i = 0; i < list.size(); ++i) {
            QString where = QStringLiteral("variable %1").arg(i + 1);
            QJsonObject v = r.object(list[i], where);
            r.onlyKeys(v, where, {"name", "calc", "expr", "reset"});
            VariableDef def;
            def.name = r.string(v, "name", where, {}, true).trimmed();
            static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,127}$"));
            if (!plain.match(def.name).hasMatch())
                r.fail(where, QStringLiteral("\"%1\" is not a name (letters, digits and _, starting with a letter or _)").arg(def.name));
            where = QStringLiteral("variable \"%1\"").arg(def.name);
            if (names.contains(def.name.toCaseFolded()))
                r.fail(where, QStringLiteral("the name is used twice"));
            names.insert(def.name.toCaseFolded());
            const QString calc = r.string(v, "calc", where, {}, true).toLower();
            if (calc == "sum")
                def.calc = VariableDef::Calc::Sum;
            else if (calc == "count")
                def.calc = VariableDef::Calc::Count;
            else
                r.fail(where, QStringLiteral("calc must be \"sum\" or \"count\""));
            def.expr = r.string(v, "expr", where);
            if (def.calc == VariableDef::Calc::Sum && def.expr.trimmed().isEmpty())
                r.fail(where, QStringLiteral("a sum needs its \"expr\""));
            if (def.calc == VariableDef::Calc::Count && v.contains("expr"))
                r.fail(where, QStringLiteral("a count counts the rows and takes no \"expr\""));
            const QString reset = r.string(v, "reset", where, QStringLiteral("report")).simplified().toLower();
            static const QRegularExpression group(QStringLiteral("^group ([0-9]{1,3})$"));
            const auto m = group.match(reset);
            if (reset == "report") {
                def.reset = VariableDef::Reset::Report;
            } else if (reset == "page") {
                def.reset = VariableDef::Reset::Page;
            } else if (m.hasMatch() && m.captured(1).toInt() >= 1 && m.captured(1).toInt() <= int(l.groups.size())) {
                def.reset = VariableDef::Reset::Group;
                def.group = m.captured(1).toInt() - 1;
            } else {
                r.fail(where, QStringLiteral("reset must be \"report\", \"page\" or \"group N\" with N a group of this layout"));
            }
            l.variables.push_back(std::move(def));
        }
    }
    const double body = l.page.height - l.page.top - l.page.bottom;
    if (!l.labels && l.pageHeader.height + l.pageFooter.height + (l.title.present ? l.title.height : 0) >= body - 9)
        r.fail(bw, QStringLiteral("the title, page header and page footer leave no room for the body"));
    return l;
}

LayoutDef loadLayout(const QString &path)
{
    QFileInfo info(path);
    const QString name = info.completeBaseName();
    QFile f(path);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly))
        throw LayoutError(QStringLiteral("Report layout \"%1\" cannot be read: %2").arg(name, QDir::toNativeSeparators(path)).toStdString());
    // A layout is a page of text; anything this large is not one.
    if (f.size() > 16 * 1024 * 1024)
        throw LayoutError(QStringLiteral("Report layout \"%1\": not a layout file (too large)").arg(name).toStdString(),
                          LayoutError::kNotALayout);
    return parseLayout(f.readAll(), name, path);
}

// --- font rewrite -------------------------------------------------------------

QByteArray withFontFace(const QByteArray &text, const QString &face)
{
    // A JSON string for the new face, with its quotes.
    QByteArray quoted = QJsonDocument(QJsonArray{face}).toJson(QJsonDocument::Compact);
    quoted = quoted.mid(1, quoted.size() - 2);

    struct Frame {
        bool object;
        QByteArray key;       // the key this container is the value of
        QByteArray lastKey;   // objects: the key being read or whose value follows
        bool expectKey = true;
    };
    std::vector<Frame> stack;
    QByteArray out;
    out.reserve(text.size() + 64);
    for (qsizetype i = 0; i < text.size();) {
        char c = text[i];
        if (c == '"') {
            qsizetype j = i + 1;
            while (j < text.size() && text[j] != '"')
                j += text[j] == '\\' ? 2 : 1;
            QByteArray raw = text.mid(i, j + 1 - i);
            // Keys of our format are plain words, so the raw text is the key.
            QByteArray content = raw.mid(1, raw.size() - 2);
            if (!stack.empty() && stack.back().object && stack.back().expectKey) {
                stack.back().lastKey = content;
                out += raw;
            } else if (!stack.empty() && stack.back().object && stack.back().key == "font" && stack.back().lastKey == "face") {
                out += quoted;
            } else {
                out += raw;
            }
            i = j + 1;
            continue;
        }
        if (c == '{' || c == '[') {
            QByteArray key;
            if (!stack.empty() && stack.back().object)
                key = stack.back().lastKey;
            stack.push_back({c == '{', key, {}, true});
        } else if (c == '}' || c == ']') {
            if (!stack.empty())
                stack.pop_back();
        } else if (c == ':') {
            if (!stack.empty())
                stack.back().expectKey = false;
        } else if (c == ',') {
            if (!stack.empty() && stack.back().object)
                stack.back().expectKey = true;
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace platform::report
