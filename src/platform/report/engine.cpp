#include "platform/report/engine.h"

#include "common/clock.h"
#include "platform/dbf/cursor.h"
#include "platform/report/callbacks.h"
#include "platform/report/expression.h"
#include "platform/report/richtext.h"
#include "platform/report/typeset.h"

#include <QHash>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace platform::report {

using platform::dbf::Cursor;

namespace {

constexpr double kEps = 0.01; // units

Value fromVariant(const QVariant &v)
{
    if (!v.isValid())
        return Value();
    const QMetaType t = v.metaType();
    if (t == QMetaType::fromType<Value>())
        return v.value<Value>();
    if (t == QMetaType::fromType<platform::dbf::Decimal>())
        return v.value<platform::dbf::Decimal>();
    if (t == QMetaType::fromType<platform::dbf::Date>())
        return v.value<platform::dbf::Date>();
    if (t == QMetaType::fromType<platform::dbf::DateTime>())
        return v.value<platform::dbf::DateTime>();
    switch (t.id()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return int64_t(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    case QMetaType::QDate:
        return platform::dbf::Date::fromQDate(v.toDate());
    case QMetaType::QDateTime:
        return platform::dbf::DateTime::fromQDateTime(v.toDateTime());
    case QMetaType::QByteArray:
        return v.toByteArray();
    case QMetaType::Nullptr:
        return Value();
    default:
        return v.toString();
    }
}

QString rtrim(QString s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace())
        --n;
    s.truncate(n);
    return s;
}

class AreasScope : public Scope {
public:
    AreasScope(WorkAreas &areas, const Callbacks &callbacks, Cursor *own, const std::vector<VariableDef> &variables)
        : areas_(areas), callbacks_(callbacks), own_(own), variables_(variables)
    {
    }
    std::optional<ColumnRef> findColumn(const QString &alias, const QString &name) const override
    {
        Cursor *c = alias.isEmpty() ? own_ : areas_.find(alias);
        if (!c)
            return std::nullopt;
        const auto &st = c->table().structure();
        int i = st.indexOf(name.toStdString());
        if (i < 0)
            return std::nullopt;
        return ColumnRef{c->alias(), i, st.field(i).type, st.field(i).width};
    }
    bool hasVariable(const QString &name) const override { return isRunningVariable(name) || areas_.hasVar(name); }
    bool isRunningVariable(const QString &name) const override
    {
        return std::any_of(variables_.begin(), variables_.end(),
                           [&](const VariableDef &v) { return v.name.compare(name, Qt::CaseInsensitive) == 0; });
    }
    bool hasCallback(const QString &name) const override { return callbacks_.has(name); }
    bool hasCursor(const QString &alias) const override { return areas_.find(alias) != nullptr; }

private:
    WorkAreas &areas_;
    const Callbacks &callbacks_;
    Cursor *own_;
    const std::vector<VariableDef> &variables_;
};

} // namespace

struct BItem {
    const ItemDef *def = nullptr;
    Expression value, when;
    QFont font;
    bool pageDependent = false;
    // Rich text: the last text laid out, since a band may be measured before it is placed.
    mutable QString richSource;
    mutable std::shared_ptr<const RichText> rich;
};

struct BBand {
    const BandDef *def = nullptr;
    QString label; // "detail band", for messages
    std::vector<BItem> items;
    Expression onEntry, onExit, onRowEntry;
    std::shared_ptr<BBand> continued; // at the top of the further pages it goes on to
    bool present() const { return def && def->present; }
};

struct BGroup {
    Expression key;
    BBand header, footer;
};

struct BVariable {
    const VariableDef *def = nullptr;
    Expression expr;
};

struct BChild {
    QString alias;
    std::string tag;
    Expression key;
};

class BoundLayout {
public:
    std::shared_ptr<const LayoutDef> def;
    WorkAreas *areas = nullptr;
    const Callbacks *callbacks = nullptr;
    BBand title, pageHeader, pageFooter, detail, summary;
    std::vector<BGroup> groups;
    std::vector<BChild> children;
    std::vector<BVariable> variables;
};

namespace {

[[noreturn]] void layoutFail(const LayoutDef &l, const QString &where, const QString &why, int number = 0)
{
    QString text = QStringLiteral("Report layout \"%1\"").arg(l.name);
    if (!where.isEmpty())
        text += ", " + where;
    throw LayoutError((text + ": " + why).toStdString(), number);
}

QString kindOf(const Value &v)
{
    if (v.isString())
        return QStringLiteral("a text");
    if (v.isNumber())
        return QStringLiteral("a number");
    if (v.isDate() || v.isDateTime())
        return QStringLiteral("a date");
    if (v.isBool())
        return QStringLiteral("a logical value");
    return QStringLiteral("a value of another kind");
}

Expression compileIn(const LayoutDef &l, const QString &where, const QString &text, const Scope &scope)
{
    try {
        return Expression::compile(text, scope);
    } catch (const ExpressionError &e) {
        layoutFail(l, where, QString::fromStdString(e.what()));
    }
}

QString itemWhere(const BBand &band, const ItemDef &item)
{
    return QStringLiteral("%1 item \"%2\"").arg(band.label, item.name);
}

BBand bindBand(const LayoutDef &l, const BandDef &def, const QString &label, const Scope &scope)
{
    BBand b;
    b.def = &def;
    b.label = label;
    if (!def.present)
        return b;
    b.onEntry = compileIn(l, label + QStringLiteral(" onEntry"), def.onEntry, scope);
    b.onExit = compileIn(l, label + QStringLiteral(" onExit"), def.onExit, scope);
    b.onRowEntry = compileIn(l, label + QStringLiteral(" onRowEntry"), def.onRowEntry, scope);
    for (const ItemDef &it : def.items) {
        BItem bi;
        bi.def = &it;
        const QString where = itemWhere(b, it);
        bi.value = compileIn(l, where, it.expr, scope);
        bi.when = compileIn(l, where + QStringLiteral(" printWhen"), it.printWhen, scope);
        bi.pageDependent = bi.value.pageDependent() || bi.when.pageDependent();
        if (it.kind == ItemKind::Text)
            bi.font = reportFont(it.font);
        b.items.push_back(std::move(bi));
    }
    if (def.continued && def.continued->present)
        b.continued = std::make_shared<BBand>(bindBand(l, *def.continued, label + QStringLiteral(" continued"), scope));
    return b;
}

} // namespace

std::shared_ptr<BoundLayout> bindLayout(std::shared_ptr<const LayoutDef> layout, WorkAreas &areas,
                                        const Callbacks &callbacks)
{
    const LayoutDef &l = *layout;
    Cursor *own = nullptr;
    if (!l.cursor.isEmpty()) {
        own = areas.find(l.cursor);
        if (!own)
            layoutFail(l, {}, QStringLiteral("its cursor \"%1\" is not open").arg(l.cursor));
    }
    AreasScope scope(areas, callbacks, own, l.variables);
    auto b = std::make_shared<BoundLayout>();
    b->def = layout;
    b->areas = &areas;
    b->callbacks = &callbacks;
    b->title = bindBand(l, l.title, QStringLiteral("title band"), scope);
    b->pageHeader = bindBand(l, l.pageHeader, QStringLiteral("page header"), scope);
    b->pageFooter = bindBand(l, l.pageFooter, QStringLiteral("page footer"), scope);
    b->detail = bindBand(l, l.detail, QStringLiteral("detail band"), scope);
    b->summary = bindBand(l, l.summary, QStringLiteral("summary band"), scope);
    for (size_t i = 0; i < l.groups.size(); ++i) {
        const GroupDef &g = l.groups[i];
        const QString name = QStringLiteral("group %1").arg(i + 1);
        BGroup bg;
        bg.key = compileIn(l, name + QStringLiteral(" key"), g.key, scope);
        bg.header = bindBand(l, g.header, name + QStringLiteral(" header"), scope);
        bg.footer = bindBand(l, g.footer, name + QStringLiteral(" footer"), scope);
        b->groups.push_back(std::move(bg));
    }
    for (const VariableDef &v : l.variables) {
        const QString where = QStringLiteral("variable \"%1\"").arg(v.name);
        if (own && own->table().structure().indexOf(v.name.toStdString()) >= 0)
            layoutFail(l, where, QStringLiteral("%1 has a column of that name").arg(l.cursor));
        b->variables.push_back({&v, compileIn(l, where, v.expr, scope)});
    }
    for (size_t i = 0; i < l.children.size(); ++i) {
        const ChildDef &c = l.children[i];
        const QString where = QStringLiteral("child %1").arg(i + 1);
        Cursor *cc = areas.find(c.cursor);
        if (!cc)
            layoutFail(l, where, QStringLiteral("its cursor \"%1\" is not open").arg(c.cursor));
        if (cc == own)
            layoutFail(l, where, QStringLiteral("a cursor cannot be its own child"));
        if (!cc->table().tag(c.tag.toStdString()))
            layoutFail(l, where, QStringLiteral("\"%1\" has no tag \"%2\"").arg(c.cursor, c.tag));
        b->children.push_back({cc->alias(), c.tag.toStdString(), compileIn(l, where + QStringLiteral(" key"), c.key, scope)});
    }
    return b;
}

namespace {

// One item of one band as evaluated for one row.
struct Piece {
    bool evaluated = false;
    bool visible = false;
    TextBlock block;
    QString path;
    QString problem; // a picture whose path cannot be used
    std::shared_ptr<const RichText> rich;
};

struct Fragment {
    double top = 0, height = 0; // in the band, units
    std::vector<DrawOp> ops;    // x from the band's left edge, y from the band's top
    bool rule = false;          // a line: it divides, and says nothing of its own
    int item = -1;              // a stretching text's line: the item's index in its band
    bool pageBefore = false;    // a rich text's paragraph that starts a new page
};

// Rules that would fall past a page's end are left out, and so is a band
// that prints nothing there: the page's end divides as well, and a page that
// held nothing but a band's rule or blank would say that band goes on there.
bool onlyRules(const std::vector<Fragment> &fragments)
{
    return std::all_of(fragments.begin(), fragments.end(), [](const Fragment &f) { return f.rule; });
}

struct Composition {
    std::vector<Fragment> fragments; // by top
    double height = 0;
    bool splittable = false;
    double freed = 0; // what collapsed items gave up, units
};

struct Span {
    double top, bottom;
};

// The spans that only blank collapsing items cover: `blank` are theirs,
// `held` those of every other item.
std::vector<Span> freedSpans(std::vector<Span> blank, const std::vector<Span> &held)
{
    std::sort(blank.begin(), blank.end(), [](const Span &a, const Span &b) { return a.top < b.top; });
    std::vector<Span> merged;
    for (const Span &b : blank) {
        if (!merged.empty() && b.top <= merged.back().bottom + kEps)
            merged.back().bottom = std::max(merged.back().bottom, b.bottom);
        else
            merged.push_back(b);
    }
    for (const Span &h : held) {
        std::vector<Span> rest;
        for (const Span &m : merged) {
            if (h.bottom <= m.top + kEps || h.top >= m.bottom - kEps) {
                rest.push_back(m);
                continue;
            }
            if (h.top > m.top + kEps)
                rest.push_back({m.top, h.top});
            if (h.bottom < m.bottom - kEps)
                rest.push_back({h.bottom, m.bottom});
        }
        merged = std::move(rest);
    }
    return merged;
}

double freedAbove(const std::vector<Span> &freed, double y)
{
    double up = 0;
    for (const Span &f : freed)
        up += std::max(0.0, std::min(y, f.bottom) - f.top);
    return up;
}

class Run : public Context {
public:
    Run(BoundLayout &layout, PageCounter &pages, PageSink &sink, const LayoutRunOptions &options)
        : l_(layout), d_(*layout.def), areas_(*layout.areas), callbacks_(*layout.callbacks), pages_(pages),
          sink_(sink), options_(options)
    {
        const PageDef &p = d_.page;
        // The paper is the printer's; of the printer settings a layout keeps only its orientation.
        QSizeF paper = options.paper.isEmpty() ? QSizeF(612, 792) : options.paper;
        if ((p.landscape && paper.width() < paper.height()) || (!p.landscape && paper.width() > paper.height()))
            paper.transpose();
        pageSize_ = QSizeF(fromPoints(paper.width()), fromPoints(paper.height()));
        for (size_t i = 0; i < l_.variables.size(); ++i)
            variableIndex_.insert(l_.variables[i].def->name.toCaseFolded(), int(i));
        variableValues_.assign(l_.variables.size(), Value(int64_t(0)));
        left_ = fromPoints(p.left);
        top_ = fromPoints(p.top);
        bottom_ = fromPoints(p.bottom);
    }

    void run()
    {
        Cursor *c = ownCursor();
        Keeper keep(*this, c);
        checkPaper();
        // Numbering starts again with the layout's first page: a layout that lays
        // out none (a closing layout) leaves the page number where it was.
        resetPending_ = options_.resetPageNumber;
        if (d_.labels)
            runLabels(c);
        else
            runBands(c);
    }

    // --- Context ----------------------------------------------------------
    Value column(const ColumnRef &ref) const override
    {
        Cursor *c = areas_.find(ref.alias);
        if (!c)
            throw ExpressionError(("the cursor " + ref.alias + " is no longer open").toStdString());
        Value v = c->value(ref.field);
        if (ref.type == 'C' && v.isString()) {
            // As xBase expressions see character columns: padded to their width.
            QString s = v.toString();
            if (s.size() < ref.width)
                s += QString(ref.width - s.size(), ' ');
            return s;
        }
        return v;
    }
    Value variable(const QString &name) const override
    {
        auto it = variableIndex_.constFind(name.toCaseFolded());
        if (it != variableIndex_.constEnd())
            return variableValues_[size_t(*it)];
        return fromVariant(areas_.var(name));
    }
    Value callback(const QString &name) override { return callbacks_.call(name); }
    int64_t recno(const QString &alias) const override
    {
        Cursor *c = alias.isEmpty() ? ownCursor() : areas_.find(alias);
        return c ? int64_t(c->recno()) : 0;
    }
    bool eof(const QString &alias) const override
    {
        Cursor *c = alias.isEmpty() ? ownCursor() : areas_.find(alias);
        return c ? c->eof() : true;
    }
    int64_t pageNo() const override { return pages_.current; }
    int64_t pageTotal() const override { return pages_.total; }
    QDate today() const override { return common::clock().now().date(); }

private:
    // Puts the cursors back as the layout found them, also when it fails.
    struct Keeper {
        struct Saved {
            QString alias;
            uint32_t recno = 0;
            bool atRow = false;
            std::string order;
        };
        Run &run;
        std::vector<Saved> saved;
        Keeper(Run &r, Cursor *own) : run(r)
        {
            if (own)
                saved.push_back({own->alias(), own->recno(), own->atRow(), own->order()});
            for (const BChild &ch : run.l_.children) {
                Cursor *c = run.areas_.find(ch.alias);
                saved.push_back({c->alias(), c->recno(), c->atRow(), c->order()});
                c->setOrder(ch.tag);
            }
        }
        ~Keeper()
        {
            for (const Saved &s : saved) {
                Cursor *c = run.areas_.find(s.alias);
                if (!c)
                    continue;
                try {
                    c->setOrder(s.order);
                    if (s.atRow) {
                        c->go(s.recno);
                    } else {
                        c->goBottom();
                        c->skip(1);
                    }
                } catch (...) {
                    // A row that went away meanwhile: the cursor stays where the layout left it.
                }
            }
        }
    };

    Cursor *ownCursor() const
    {
        if (d_.cursor.isEmpty())
            return nullptr;
        Cursor *c = areas_.find(d_.cursor);
        if (!c)
            layoutFail(d_, {}, QStringLiteral("its cursor \"%1\" is no longer open").arg(d_.cursor));
        return c;
    }

    Value eval(const Expression &e, const QString &where)
    {
        try {
            return e.evaluate(*this);
        } catch (const ExpressionError &x) {
            layoutFail(d_, where, QString::fromStdString(x.what()));
        } catch (const RoutineFailure &x) {
            layoutFail(d_, where, QString::fromStdString(x.what()), x.number());
        }
    }

    // --- pages ------------------------------------------------------------
    void checkPaper() const
    {
        const PageDef &p = d_.page;
        const double width = pageSize_.width() / kUnitsPerPoint, height = pageSize_.height() / kUnitsPerPoint;
        const double furniture = d_.labels ? 0 : d_.pageHeader.height + d_.pageFooter.height + (d_.title.present ? d_.title.height : 0);
        if (p.left + p.right >= width - 36 || p.top + p.bottom + furniture >= height - 36)
            layoutFail(d_, {}, QStringLiteral("the paper (%1 by %2 points) leaves no room to print").arg(width).arg(height));
    }

    // --- report variables ------------------------------------------------------
    void resetVariables(VariableDef::Reset reset, int fromGroup = 0)
    {
        for (size_t i = 0; i < l_.variables.size(); ++i) {
            const VariableDef &v = *l_.variables[i].def;
            if (v.reset == reset && (reset != VariableDef::Reset::Group || v.group >= fromGroup))
                variableValues_[i] = int64_t(0);
        }
    }

    static Value added(const Value &a, const Value &b)
    {
        if (a.isInt() && b.isInt())
            return a.toInt() + b.toInt();
        if (a.isDouble() || b.isDouble())
            return a.toDouble() + b.toDouble();
        return a.toDecimal() + b.toDecimal();
    }

    // Once per row of the cursor, on the page its first band lands on.
    void countRow()
    {
        for (size_t i = 0; i < l_.variables.size(); ++i) {
            const BVariable &v = l_.variables[i];
            if (v.def->calc == VariableDef::Calc::Count) {
                variableValues_[i] = variableValues_[i].toInt() + 1;
                continue;
            }
            const QString where = QStringLiteral("variable \"%1\"").arg(v.def->name);
            const Value x = eval(v.expr, where);
            if (x.isNull())
                continue;
            if (!x.isNumber())
                layoutFail(d_, where, QStringLiteral("expression \"%1\" gives %2, not a number").arg(v.expr.text(), kindOf(x)));
            variableValues_[i] = added(variableValues_[i], x);
        }
    }

    void startPage()
    {
        if (resetPending_) {
            pages_.current = 0;
            resetPending_ = false;
        }
        resetVariables(VariableDef::Reset::Page);
        ++pages_.current;
        ++pages_.total;
        ++pageInLayout_;
        page_ = Page();
        page_.size = pageSize_;
        page_.landscape = d_.page.landscape;
        page_.number = pages_.current;
        open_ = true;
        bodyUsed_ = false;
        y_ = top_;
        if (d_.labels)
            return;
        if (pageInLayout_ == 1 && l_.title.present())
            y_ += placeWhole(l_.title, y_);
        if (l_.pageHeader.present())
            y_ += placeWhole(l_.pageHeader, y_);
        bodyTop_ = y_;
        last_ = LastBand();
        bodyBottom_ = pageSize_.height() - bottom_ - footerHeight();
        // A group that goes on from the page before shows its header again, when it asks
        // to; its handlers ran when the group began and do not run again.
        for (int g = 0; g < openGroups_; ++g) {
            const BBand &header = l_.groups[size_t(g)].header;
            if (header.present() && header.def->repeatOnNewPage)
                y_ += placeWhole(header, y_, false);
        }
        // Whose page this is: the groups that go on here, then the band that does.
        for (int g = 0; g < openGroups_; ++g)
            placeContinued(l_.groups[size_t(g)].header);
        if (going_)
            placeContinued(*going_);
    }

    void placeContinued(const BBand &band)
    {
        if (band.present() && band.continued)
            y_ += placeWhole(*band.continued, y_, false);
    }

    // The page footer's declared height less what its collapsing items give up,
    // and more by what its stretching texts grow: the body gives the footer
    // the room its lines need. Its items that read the page wait for it, and
    // never collapse (nor stretch, as they are not known yet).
    double footerHeight()
    {
        const BBand &band = l_.pageFooter;
        if (!band.present())
            return 0;
        std::vector<Piece> pieces(band.items.size());
        for (size_t i = 0; i < band.items.size(); ++i)
            if (!band.items[i].pageDependent)
                evaluate(band, i, pieces[i], true);
        return compose(band, pieces).height;
    }

    void finishPage()
    {
        if (l_.pageFooter.present())
            placeWhole(l_.pageFooter, bodyBottom_);
        open_ = false;
        sink_.page(std::move(page_));
        page_ = Page();
    }

    void newPage()
    {
        finishPage();
        startPage();
    }

    // --- bands ------------------------------------------------------------
    void evaluate(const BBand &band, size_t i, Piece &p, bool firstRepeat)
    {
        const BItem &it = band.items[i];
        const ItemDef &def = *it.def;
        p = Piece();
        p.evaluated = true;
        p.visible = firstRepeat || def.repeat;
        if (p.visible && !it.when.empty()) {
            const QString where = itemWhere(band, def) + QStringLiteral(" printWhen");
            Value w = eval(it.when, where);
            if (!w.isNull() && !w.isBool())
                layoutFail(d_, where, QStringLiteral("expression \"%1\" gives %2, not .T. or .F.").arg(it.when.text(), kindOf(w)));
            p.visible = !w.isNull() && w.toBool();
        }
        if (!p.visible)
            return;
        if (def.kind == ItemKind::Text) {
            QString text = rtrim(displayText(eval(it.value, itemWhere(band, def))));
            p.block = typeset(text, it.font, fromPoints(def.rect.width()), def.align);
        } else if (def.kind == ItemKind::RichText) {
            const QString text = displayText(eval(it.value, itemWhere(band, def)));
            if (!it.rich || it.richSource != text) {
                it.rich = std::make_shared<const RichText>(layoutRichText(text, def.font, def.color, fromPoints(def.rect.width()),
                                                                            options_.progress));
                it.richSource = text;
            }
            p.rich = it.rich;
        } else if (def.kind == ItemKind::Picture) {
            const Value v = eval(it.value, itemWhere(band, def));
            if (v.isString())
                p.path = v.toString().trimmed();
            else if (!v.isNull())
                p.problem = QStringLiteral("its path expression gives %1, not a text").arg(kindOf(v));
        }
    }

    Composition compose(const BBand &band, const std::vector<Piece> &pieces) const
    {
        Composition comp;
        const size_t n = band.items.size();
        std::vector<size_t> order(n);
        std::iota(order.begin(), order.end(), size_t(0));
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return band.items[a].def->rect.y() < band.items[b].def->rect.y(); });
        std::vector<double> shift(n, 0), growth(n, 0);
        // Collapsing items that print nothing give up their rows; an item whose
        // value waits for its page is taken as printing, so the band's height is
        // known before the page is.
        std::vector<Span> blank, held;
        for (size_t i = 0; i < n; ++i) {
            const BItem &it = band.items[i];
            const Piece &p = pieces[i];
            const Span span{fromPoints(it.def->rect.top()), fromPoints(it.def->rect.bottom())};
            const bool empty = !p.visible || (it.def->kind == ItemKind::Text && p.block.lines.empty()) ||
                               (it.def->kind == ItemKind::Picture && p.path.isEmpty() && p.problem.isEmpty());
            if (it.def->collapse && !it.pageDependent && p.evaluated && empty)
                blank.push_back(span);
            else
                held.push_back(span);
        }
        const std::vector<Span> freed = blank.empty() ? std::vector<Span>() : freedSpans(blank, held);
        for (const Span &f : freed)
            comp.freed += f.bottom - f.top;
        for (size_t i = 0; i < n; ++i) {
            const ItemDef &def = *band.items[i].def;
            const Piece &p = pieces[i];
            if (def.kind == ItemKind::Text && def.stretch && p.evaluated && p.visible)
                growth[i] = std::max(0.0, p.block.height() - fromPoints(def.rect.height()));
            if (def.kind == ItemKind::RichText && p.evaluated && p.visible && p.rich)
                growth[i] = std::max(0.0, p.rich->height - fromPoints(def.rect.height()));
        }
        // An item below a stretching one moves down by as much as it grew.
        double extra = 0;
        for (size_t k = 0; k < n; ++k) {
            const size_t i = order[k];
            const double top = fromPoints(band.items[i].def->rect.y());
            double s = 0;
            for (size_t m = 0; m < k; ++m) {
                const size_t j = order[m];
                if (fromPoints(band.items[j].def->rect.bottom()) <= top + kEps)
                    s = std::max(s, shift[j] + growth[j]);
            }
            shift[i] = s;
            extra = std::max(extra, s + growth[i]);
        }
        comp.height = std::max(0.0, fromPoints(band.def->height) - comp.freed) + extra;

        for (size_t i = 0; i < n; ++i) {
            const Piece &p = pieces[i];
            if (!p.evaluated || !p.visible)
                continue;
            const BItem &it = band.items[i];
            const ItemDef &def = *it.def;
            const double x = fromPoints(def.rect.x());
            const double top = fromPoints(def.rect.y()) - freedAbove(freed, fromPoints(def.rect.y())) + shift[i];
            const double itemTop = top;
            const double w = fromPoints(def.rect.width()), h = fromPoints(def.rect.height());
            auto textOp = [&](const TextLine &line, double y) {
                DrawOp op;
                op.kind = DrawOp::Text;
                op.rect = QRectF(x + line.x, y, line.width, p.block.lineHeight);
                op.text = line.text;
                op.font = it.font;
                op.ascent = p.block.ascent;
                op.color = def.color;
                return op;
            };
            switch (def.kind) {
            case ItemKind::Text: {
                const double lh = p.block.lineHeight;
                // At the box's foot when asked and lower than the box.
                const double top = def.bottom ? std::max(itemTop, itemTop + h - p.block.height()) : itemTop;
                if (def.stretch) {
                    if (growth[i] > 0)
                        comp.splittable = true;
                    for (size_t k = 0; k < p.block.lines.size(); ++k) {
                        if (p.block.lines[k].text.isEmpty())
                            continue;
                        const double y = top + double(k) * lh;
                        comp.fragments.push_back({y, lh, {textOp(p.block.lines[k], y)}, false, int(i)});
                    }
                } else {
                    // Cut to its box, but a box lower than a line still shows one.
                    size_t fits = std::max<size_t>(1, size_t(std::floor((h + kEps) / lh)));
                    Fragment f{top, h, {}};
                    for (size_t k = 0; k < p.block.lines.size() && k < fits; ++k)
                        if (!p.block.lines[k].text.isEmpty())
                            f.ops.push_back(textOp(p.block.lines[k], top + double(k) * lh));
                    if (!f.ops.empty())
                        comp.fragments.push_back(std::move(f));
                }
                break;
            }
            case ItemKind::RichText: {
                // Rich text always flows: line by line, so it goes on on the next page.
                if (growth[i] > 0)
                    comp.splittable = true;
                // An empty paragraph that starts a page hands its break to the next line that prints.
                bool pageBefore = false;
                for (const RichLine &line : p.rich->lines) {
                    pageBefore = pageBefore || line.pageBefore;
                    if (line.ops.empty())
                        continue;
                    Fragment f{top + line.top, line.height, line.ops};
                    f.pageBefore = pageBefore;
                    pageBefore = false;
                    for (DrawOp &op : f.ops)
                        op.rect.translate(x, top);
                    comp.fragments.push_back(std::move(f));
                }
                break;
            }
            case ItemKind::Picture: {
                // An empty path is a slot without a picture: nothing is printed.
                if (p.path.isEmpty() && p.problem.isEmpty())
                    break;
                DrawOp op;
                op.kind = DrawOp::Picture;
                op.rect = QRectF(x, top, w, h);
                op.text = p.path;
                op.scaling = def.scaling;
                op.layout = d_.name;
                op.item = itemWhere(band, def);
                op.statement = it.value.text();
                op.problem = p.problem;
                comp.fragments.push_back({top, h, {op}});
                break;
            }
            case ItemKind::Line:
            case ItemKind::Box: {
                DrawOp op;
                op.kind = def.kind == ItemKind::Line ? DrawOp::Line : DrawOp::Box;
                op.rect = QRectF(x, top, w, h);
                op.pen = fromPoints(def.pen);
                op.color = def.color;
                op.fill = def.fill;
                // A box without border or fill only holds room: it has nothing to draw.
                if (op.kind == DrawOp::Box && op.pen <= 0 && !op.fill.isValid())
                    break;
                const bool rule = op.kind == DrawOp::Line;
                comp.fragments.push_back({top, std::max(h, op.pen), {op}, rule});
                break;
            }
            }
        }
        // Fragments stay in the order the author listed the items: that is the order they are drawn in.
        return comp;
    }

    void put(const Fragment &f, double ox, double oy)
    {
        for (const DrawOp &op : f.ops) {
            DrawOp o = op;
            o.rect.translate(ox, oy);
            page_.ops.push_back(std::move(o));
        }
    }

    // A band that is never split or moved: the title, the page header and footer.
    double placeWhole(const BBand &band, double y, bool handlers = true)
    {
        if (handlers)
            eval(band.onEntry, band.label + QStringLiteral(" onEntry"));
        std::vector<Piece> pieces(band.items.size());
        for (size_t i = 0; i < band.items.size(); ++i)
            evaluate(band, i, pieces[i], true);
        Composition comp = compose(band, pieces);
        for (const Fragment &f : comp.fragments)
            put(f, left_, y);
        if (handlers)
            eval(band.onExit, band.label + QStringLiteral(" onExit"));
        return comp.height;
    }

    // A band of the body. Its page is decided first, from what it holds that
    // does not depend on the page; then the expressions that read the page or
    // call a routine are evaluated, once, on the page where the band lands;
    // then it is placed, continuing on further pages when it stretches past
    // the page's end.
    // The height a band needs on the page before it may start there: all of it,
    // or its declared height when it stretches and may go on on the next page.
    double neededHeight(const BBand &band, bool firstRepeat, std::vector<Piece> *keep = nullptr, bool *rules = nullptr,
                        Composition *measured = nullptr)
    {
        std::vector<Piece> pieces(band.items.size());
        for (size_t i = 0; i < band.items.size(); ++i)
            if (!band.items[i].pageDependent)
                evaluate(band, i, pieces[i], firstRepeat);
        Composition measure = compose(band, pieces);
        const double need = measure.splittable ? fromPoints(band.def->height) : measure.height;
        if (keep)
            *keep = std::move(pieces);
        if (rules)
            *rules = onlyRules(measure.fragments) &&
                     std::none_of(band.items.begin(), band.items.end(), [](const BItem &it) { return it.pageDependent; });
        if (measured)
            *measured = std::move(measure);
        return need;
    }

    // Where a band that runs past the page's end at `limit` (in the band) is
    // split: there, or higher, so that a text that keeps its lines leaves at
    // least that many on each side, and its last lines go on with what follows
    // it in the band (pictures, captions, an end mark); a text that cannot
    // start here so takes what stands above it (its heading) along. A result
    // at or above the top of `rest` leaves nothing of it on this page.
    double breakAt(const BBand &band, const std::vector<Fragment> &rest, double limit) const
    {
        double cut = limit;
        auto fits = [&](const Fragment &f) { return f.top + f.height <= cut + kEps; };
        for (size_t i = 0; i < band.items.size(); ++i) {
            const int keep = band.items[i].def->keepLines;
            if (keep <= 0)
                continue;
            std::vector<const Fragment *> lines;
            for (const Fragment &f : rest)
                if (f.item == int(i))
                    lines.push_back(&f);
            if (lines.empty())
                continue;
            std::sort(lines.begin(), lines.end(), [](const Fragment *a, const Fragment *b) { return a->top < b->top; });
            const int n = int(lines.size());
            auto standing = [&] { return int(std::count_if(lines.begin(), lines.end(), [&](const Fragment *f) { return fits(*f); })); };
            const double end = lines.back()->top + lines.back()->height;
            const bool followsOn = std::any_of(rest.begin(), rest.end(), [&](const Fragment &f) {
                return !f.rule && f.item != int(i) && f.top >= end - kEps && !fits(f);
            });
            int here = standing();
            const int on = n - here;
            if ((on > 0 && on < keep) || (on == 0 && here > 0 && followsOn)) {
                cut = std::min(cut, lines[size_t(n - std::min(n, keep))]->top);
                here = standing();
            }
            if (here > 0 && here < keep) {
                cut = std::min(cut, lines.front()->top);
                here = 0;
            }
            const bool above = std::any_of(rest.begin(), rest.end(), [&](const Fragment &f) {
                return !f.rule && f.item != int(i) && f.top + f.height <= lines.front()->top + kEps;
            });
            if (here == 0 && above)
                for (const Fragment &f : rest)
                    cut = std::min(cut, f.top);
        }
        return cut;
    }

    // `rowStart`: the first band of a row of the cursor, where the row is counted.
    void flowBand(const BBand &band, bool firstRepeat, bool rowStart = false)
    {
        if (!band.present()) {
            if (rowStart)
                countRow();
            return;
        }
        if (!open_)
            startPage();
        std::vector<Piece> pieces;
        bool rules = false;
        Composition measure;
        const double need = neededHeight(band, firstRepeat, &pieces, &rules, &measure);
        const bool breakBefore = band.def->newPage && firstRepeat;
        bool moveOn = false;
        if (bodyUsed_ && !breakBefore && !rules && measure.height > bodyBottom_ - y_ + kEps) {
            if (y_ + need > bodyBottom_ + kEps) {
                // A band that keeps with the one before takes it along when it can be laid out again.
                if (band.def->keepWithPrevious && last_.movable && last_.height + measure.height <= bodyBottom_ - bodyTop_ + kEps) {
                    LastBand before = std::move(last_);
                    page_.ops.erase(page_.ops.begin() + std::ptrdiff_t(before.ops), page_.ops.end());
                    y_ = before.y;
                    newPage();
                    for (const Fragment &f : before.fragments)
                        put(f, left_, y_);
                    y_ += before.height;
                    bodyUsed_ = true;
                }
            } else if (band.def->keepTogether && measure.height <= bodyBottom_ - bodyTop_ + kEps) {
                moveOn = true; // it would split here, and fits whole on a page of its own
            } else if (!measure.fragments.empty()) {
                double top = measure.fragments.front().top;
                for (const Fragment &f : measure.fragments)
                    top = std::min(top, f.top);
                moveOn = breakAt(band, measure.fragments, bodyBottom_ - y_) <= top + kEps;
            }
        }
        // A band of rules alone, or of nothing, keeps to this page: what does not fit of it is left out.
        if (bodyUsed_ && (breakBefore || moveOn || (y_ + need > bodyBottom_ + kEps && !rules)))
            newPage();

        bool entry = !band.onEntry.empty();
        if (rowStart) {
            countRow();
            eval(band.onRowEntry, band.label + QStringLiteral(" onRowEntry"));
            entry = entry || !band.onRowEntry.empty();
        }
        eval(band.onEntry, band.label + QStringLiteral(" onEntry"));
        for (size_t i = 0; i < band.items.size(); ++i)
            // What onEntry set must show in the band; items without effects can be evaluated again.
            if (band.items[i].pageDependent || entry)
                evaluate(band, i, pieces[i], firstRepeat);
        going_ = &band;
        const bool firstHere = !bodyUsed_;
        const size_t opsBefore = page_.ops.size();
        const double yBefore = y_;
        Composition comp = compose(band, pieces);
        // Kept to be laid out again on the next page, when what follows keeps with it.
        LastBand mark;
        mark.movable = !firstHere && !entry && band.onExit.empty() &&
                       std::none_of(band.items.begin(), band.items.end(), [](const BItem &it) { return it.pageDependent; }) &&
                       comp.height <= bodyBottom_ - y_ + kEps;
        if (mark.movable) {
            mark.ops = opsBefore;
            mark.y = yBefore;
            mark.height = comp.height;
            mark.fragments = comp.fragments;
        }
        place(band, std::move(comp));
        last_ = std::move(mark);
        going_ = nullptr;
        eval(band.onExit, band.label + QStringLiteral(" onExit"));
    }

    void place(const BBand &band, Composition comp)
    {
        std::vector<Fragment> rest = std::move(comp.fragments);
        double offset = 0;
        for (;;) {
            // A paragraph that starts a page ends this one there, however much room is left;
            // at the top of what is left it starts the page it is on.
            double room = bodyBottom_ - y_;
            for (const Fragment &f : rest)
                if (f.pageBefore && f.top > offset + kEps)
                    room = std::min(room, f.top - offset);
            if (comp.height - offset <= room + kEps) {
                for (const Fragment &f : rest)
                    put(f, left_, y_ - offset);
                y_ += comp.height - offset;
                bodyUsed_ = true;
                return;
            }
            double cut = breakAt(band, rest, offset + room);
            // On a page that holds nothing yet the band starts here whatever it keeps.
            if (!bodyUsed_ && std::none_of(rest.begin(), rest.end(), [&](const Fragment &f) { return f.top + f.height <= cut + kEps; }))
                cut = offset + room;
            std::vector<Fragment> later;
            bool placed = false;
            for (Fragment &f : rest) {
                if (f.top + f.height <= cut + kEps) {
                    put(f, left_, y_ - offset);
                    placed = true;
                } else {
                    later.push_back(std::move(f));
                }
            }
            if (!placed && !bodyUsed_ && !later.empty()) {
                // Taller than a whole page: the topmost is printed here, cut off at the page's end.
                auto top = std::min_element(later.begin(), later.end(),
                                            [](const Fragment &a, const Fragment &b) { return a.top < b.top; });
                put(*top, left_, y_ - top->top);
                later.erase(top);
            }
            if (onlyRules(later)) {
                // Only the band's empty bottom, or its rules, were left over: the page is
                // full, and the next band starts the next page, which this band has no part of.
                y_ = bodyBottom_;
                bodyUsed_ = true;
                return;
            }
            newPage();
            offset = later.front().top;
            for (const Fragment &f : later)
                offset = std::min(offset, f.top);
            rest = std::move(later);
        }
    }

    // --- the walk over the rows -------------------------------------------
    std::vector<Value> groupKeys()
    {
        std::vector<Value> keys;
        for (size_t i = 0; i < l_.groups.size(); ++i)
            keys.push_back(eval(l_.groups[i].key, QStringLiteral("group %1 key").arg(i + 1)));
        return keys;
    }

    struct ChildState {
        Cursor *cursor = nullptr;
        platform::dbf::Tag *tag = nullptr;
        std::string key;
        bool done = true;
    };

    bool childMatches(const ChildState &s) const
    {
        if (s.cursor->eof())
            return false;
        const std::string &have = s.tag->keyOf(s.cursor->recno());
        if (s.tag->keyType() != 'C')
            return have == s.key;
        auto trimmed = [](const std::string &t) {
            size_t n = t.size();
            while (n && t[n - 1] == ' ')
                --n;
            return std::string_view(t).substr(0, n);
        };
        return trimmed(have) == trimmed(s.key);
    }

    static void toEof(Cursor &c)
    {
        c.goBottom();
        c.skip(1);
    }

    void detailRows()
    {
        if (l_.children.empty()) {
            flowBand(l_.detail, true, true);
            return;
        }
        std::vector<ChildState> states;
        for (size_t i = 0; i < l_.children.size(); ++i) {
            const BChild &ch = l_.children[i];
            ChildState s;
            s.cursor = areas_.find(ch.alias);
            if (!s.cursor)
                layoutFail(d_, QStringLiteral("child %1").arg(i + 1), QStringLiteral("its cursor is no longer open"));
            s.tag = s.cursor->table().tag(ch.tag);
            Value key = eval(ch.key, QStringLiteral("child %1 key").arg(i + 1));
            s.key = s.cursor->table().encodeKey(*s.tag, key);
            s.done = !s.cursor->seek(key, true);
            if (s.done)
                toEof(*s.cursor);
            states.push_back(s);
        }
        // The row repeats as long as its longest list of child rows; the lists
        // advance side by side, a list that has ended reads blank.
        for (bool first = true;; first = false) {
            flowBand(l_.detail, first, first);
            bool any = false;
            for (ChildState &s : states) {
                if (s.done)
                    continue;
                s.cursor->skip(1);
                if (childMatches(s)) {
                    any = true;
                } else {
                    s.done = true;
                    toEof(*s.cursor);
                }
            }
            if (!any)
                break;
        }
    }

    // The headers of the groups from `level` inward, kept on one page with the
    // group's first row: a header never stands alone at the foot of a page.
    void openGroups(size_t level)
    {
        if (level >= l_.groups.size())
            return;
        if (!open_)
            startPage();
        if (bodyUsed_) {
            double need = 0;
            for (size_t g = level; g < l_.groups.size(); ++g)
                if (l_.groups[g].header.present())
                    need += neededHeight(l_.groups[g].header, true);
            if (l_.detail.present())
                need += neededHeight(l_.detail, true);
            if (y_ + need > bodyBottom_ + kEps)
                newPage();
        }
        for (size_t g = level; g < l_.groups.size(); ++g) {
            flowBand(l_.groups[g].header, true);
            openGroups_ = int(g) + 1;
        }
    }

    // The footers from the innermost group out to `level`; then their sums start again.
    void closeGroups(size_t level)
    {
        for (size_t g = l_.groups.size(); g-- > level;) {
            flowBand(l_.groups[g].footer, true);
            openGroups_ = int(g);
        }
        resetVariables(VariableDef::Reset::Group, int(level));
    }

    void runBands(Cursor *c)
    {
        // Without a cursor the detail band prints once; a layout without bands prints no page.
        bool rows = l_.detail.present() || !l_.groups.empty();
        if (c) {
            c->goTop();
            rows = !c->eof();
        }
        const bool furniture = l_.title.present() || l_.pageHeader.present() || l_.pageFooter.present() || l_.summary.present();
        if (rows || furniture)
            startPage();
        if (rows) {
            std::vector<Value> keys = groupKeys();
            openGroups(0);
            uint32_t last = 0;
            for (;;) {
                detailRows();
                if (!c)
                    break;
                last = c->recno();
                c->skip(1);
                if (c->eof())
                    break;
                std::vector<Value> now = groupKeys();
                size_t level = 0;
                while (level < now.size() && platform::dbf::compare(now[level], keys[level]) == 0)
                    ++level;
                if (level < now.size()) {
                    // The footers show the last row of the group they close.
                    const uint32_t next = c->recno();
                    c->go(last);
                    closeGroups(level);
                    c->go(next);
                    openGroups(level);
                }
                keys = std::move(now);
            }
            if (c && last)
                c->go(last);
            closeGroups(0);
        }
        flowBand(l_.summary, true);
        if (open_)
            finishPage();
    }

    void runLabels(Cursor *c)
    {
        const LabelDef &lab = *d_.labels;
        const int perSheet = lab.columns * lab.rows;
        if (options_.labelsUsed < 0 || options_.labelsUsed >= perSheet)
            layoutFail(d_, {}, QStringLiteral("%1 labels already used, but a sheet holds %2").arg(options_.labelsUsed).arg(perSheet));
        int index = options_.labelsUsed;
        if (c)
            c->goTop();
        const double labelHeight = fromPoints(lab.height);
        while (!c || !c->eof()) {
            const int pos = index % perSheet;
            if (!open_)
                startPage();
            else if (pos == 0)
                newPage();
            const double ox = fromPoints(lab.left + (pos % lab.columns) * lab.columnPitch);
            const double oy = fromPoints(lab.top + (pos / lab.columns) * lab.rowPitch);
            const BBand &band = l_.detail;
            eval(band.onEntry, band.label + QStringLiteral(" onEntry"));
            std::vector<Piece> pieces(band.items.size());
            for (size_t i = 0; i < band.items.size(); ++i)
                evaluate(band, i, pieces[i], true);
            Composition comp = compose(band, pieces);
            // A label is a fixed piece of paper: what does not fit on it is cut off.
            for (const Fragment &f : comp.fragments)
                if (f.top + f.height <= labelHeight + kEps)
                    put(f, ox, oy);
            eval(band.onExit, band.label + QStringLiteral(" onExit"));
            ++index;
            if (!c)
                break;
            c->skip(1);
        }
        if (open_)
            finishPage();
    }

    BoundLayout &l_;
    const LayoutDef &d_;
    WorkAreas &areas_;
    const Callbacks &callbacks_;
    PageCounter &pages_;
    PageSink &sink_;
    LayoutRunOptions options_;

    QSizeF pageSize_;
    double left_ = 0, top_ = 0, bottom_ = 0;
    Page page_;
    bool open_ = false;
    bool bodyUsed_ = false;
    double y_ = 0;
    double bodyBottom_ = 0;
    int pageInLayout_ = 0;
    bool resetPending_ = false;
    int openGroups_ = 0; // groups whose header is printed and footer not yet
    const BBand *going_ = nullptr; // the band being placed, while it may go on to a new page
    double bodyTop_ = 0;          // where the body starts below the page header
    // The body band laid out last on this page, while it could be laid out
    // again on the next: whole on this page, not the first there, with no
    // handler or page number that has run or been read.
    struct LastBand {
        bool movable = false;
        size_t ops = 0; // the page's draw operations before it
        double y = 0, height = 0;
        std::vector<Fragment> fragments;
    } last_;
    QHash<QString, int> variableIndex_;
    std::vector<Value> variableValues_;
};

} // namespace

void layOut(BoundLayout &layout, PageCounter &pages, PageSink &sink, const LayoutRunOptions &options)
{
    Run(layout, pages, sink, options).run();
}

} // namespace platform::report
