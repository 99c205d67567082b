#include "objtools/replacing.h"

#include "common/messages.h"
#include "objtools/arearows.h"

namespace objtools {

using platform::dbf::Cursor;
using platform::dbf::Date;
using platform::dbf::Decimal;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

constexpr int kCaptionLength = 20;
constexpr int kOwnIdLength = 20;
const QStringList kWritten = {"object", "objectset", "comparable"};

// The descriptive fields: labels field, built-in caption, object field, notice name.
struct Described {
    const char *labels;
    const char *caption;
    const char *field;
    const char *notice;
};
const Described kDescribed[] = {
    {"type", "Type", "type", "Type"},
    {"material", "Material", "material", "Material"},
    {"date", "Date", "date", "Date"},
    {"origin", "Origin", "origin", "Origin"},
    {"maker", "Maker", "maker", "Maker"},
    {"inscript", "Inscription", "inscript", "Inscript"},
    {"title", "Title", "title", "Title"},
    {"subject", "Subject", "subject", "Subject"},
    {"desc", "Description", "descriptio", "Descriptio"},
    {"features", "Features", "features", "Features"},
    {"provenance", "Provenance", "provenance", "Provenance"},
    {"condition", "Condition", "condition", "Condition"},
    {"measure", "Measurements", "measure", "Measure"},
};

const char *const kTextFields[] = {"type",       "material",   "date",      "origin",  "maker", "inscript",
                                   "title",      "subject",    "descriptio", "features", "provenance",
                                   "condition",  "measure",    "flex1",     "flex2",   "flex3", "flex4",
                                   "flex5",      "flex6",      "flex7",     "flex8"};

QString caption(store::Session &session, const char *labelsField, const QString &fallback)
{
    Cursor *labels = session.find(QStringLiteral("labels"));
    const QString c = labels && labels->atRow() ? labels->text(labelsField).trimmed() : QString();
    return (c.isEmpty() ? fallback : c).left(kCaptionLength);
}

std::vector<FieldEntry> fieldList(store::Session &session, bool forReplace)
{
    std::vector<FieldEntry> list;
    if (session.area("preferences").value("use_number").toBool())
        list.push_back({QStringLiteral("Own ID"), "id_own", QStringLiteral("id_own"), EntryKind::OwnId});
    for (const Described &d : kDescribed)
        list.push_back({caption(session, d.labels, QString::fromLatin1(d.caption)), d.field,
                        QString::fromLatin1(d.notice), EntryKind::Text});
    if (forReplace) {
        list.push_back({QStringLiteral("Quantity"), "quantity", QString(), EntryKind::Quantity});
        list.push_back({QStringLiteral("Acquisition Date"), "acq_date", QString(), EntryKind::Date});
        list.push_back({QStringLiteral("Weight"), "weight", QString(), EntryKind::Weight});
    }
    for (int i = 1; i <= 8; ++i) {
        const std::string flex = "flex" + std::to_string(i);
        list.push_back({caption(session, flex.c_str(), QStringLiteral("Flex %1").arg(i)), flex,
                        QStringLiteral("Flex%1").arg(i), EntryKind::Text});
    }
    return list;
}

// The value a field of kind `kind` is given: own numbers are cut to their column.
Value fitted(const FieldEntry &entry, const QString &text)
{
    return entry.kind == EntryKind::OwnId ? Value(text.left(kOwnIdLength)) : Value(text);
}

bool sameText(const Value &stored, const QString &text)
{
    return stored.toString() == text;
}

// After the own number of the object in row `r` became `ownId`: its
// comparables, and the set lines of a set, take it too.
void carryOwnNumber(store::Session &session, BulkChange &bulk, uint32_t r, const QString &ownId)
{
    Table &object = session.area("object").table();
    const int64_t serial = object.value(r, "serialno").toInt();
    const bool isSet = object.value(r, "use_set").toBool();
    const std::pair<const char *, const char *> copies[] = {{"comparable", "id_own"}, {"objectset", "own_id"}};
    for (const auto &[alias, field] : copies) {
        if (QLatin1String(alias) == QLatin1String("objectset") && !isSet)
            continue;
        Cursor *area = session.find(QString::fromLatin1(alias));
        if (!area)
            continue;
        Table &t = area->table();
        const int serialField = t.fieldIndex("serialno");
        const int target = t.fieldIndex(field);
        for (uint32_t row : liveRows(t))
            if (t.value(row, serialField).toInt() == serial && t.value(row, target).toString().trimmed() != ownId)
                bulk.write(QString::fromLatin1(alias), row, {{target, ownId}});
    }
}

// The valuations an object works out from its quantity (their calculate
// flag on) at `quantity`, where they differ from what the row holds.
std::vector<std::pair<int, Value>> calculated(Table &object, uint32_t r, int64_t quantity)
{
    std::vector<std::pair<int, Value>> out;
    for (int n = 0; n < 5; ++n) {
        const std::string suffix = n == 0 ? std::string() : std::to_string(n);
        if (!object.value(r, "use_calc" + suffix).toBool())
            continue;
        const Decimal each = object.value(r, "val_each" + suffix).toDecimal().rescaled(4);
        const Decimal amount = (Decimal::fromInt(quantity) * each).rescaled(4);
        const int field = object.fieldIndex(n == 0 ? std::string("value") : "val" + suffix);
        if (object.value(r, field).toDecimal() != amount)
            out.emplace_back(field, amount);
    }
    return out;
}

// Without leading and trailing blanks; line breaks and tabs are text.
QString trimBlanks(const QString &text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && text.at(from) == ' ')
        ++from;
    while (to > from && text.at(to - 1) == ' ')
        --to;
    return text.mid(from, to - from);
}

void firstObject(store::Session &session)
{
    session.area("object").goTop();
}

} // namespace

std::vector<FieldEntry> replaceList(store::Session &session)
{
    return fieldList(session, true);
}

std::vector<FieldEntry> swapList(store::Session &session)
{
    return fieldList(session, false);
}

QString replaceQuestion(const FieldEntry &entry)
{
    return QStringLiteral("The ") + entry.caption.trimmed() +
           QStringLiteral(" will be replaced with the value you entered.  Do you want to continue?");
}

QString swapQuestion(const FieldEntry &first, const FieldEntry &second)
{
    return QStringLiteral("The ") + first.caption.trimmed() + QStringLiteral(" value will be swapped with the value in ") +
           second.caption.trimmed() + QStringLiteral(".  Do you want to continue?");
}

QString findReplaceQuestion(const QString &find)
{
    return find.trimmed() + QStringLiteral(" will be replaced with the value you entered.  Do you want to continue?");
}

std::vector<uint32_t> objectsToChange(store::Session &session)
{
    Cursor &object = session.area("object");
    object.table().refresh();
    return visibleRows(object);
}

BulkResult replaceFieldWithValue(store::Session &session, const FieldEntry &entry, const ReplaceValue &value)
{
    const std::vector<uint32_t> rows = objectsToChange(session);
    Table &object = session.area("object").table();
    const int field = object.fieldIndex(entry.field);
    const BulkResult done = runBulk(session, kWritten, QStringLiteral("Replacing"), [&](BulkChange &bulk) {
        for (uint32_t r : rows) {
            switch (entry.kind) {
            case EntryKind::Quantity: {
                // A set's quantity comes from its set details.
                if (object.value(r, "use_set").toBool())
                    break;
                std::vector<std::pair<int, Value>> values = calculated(object, r, value.quantity);
                if (object.value(r, field).toInt() != value.quantity)
                    values.emplace_back(field, Value(value.quantity));
                if (!values.empty())
                    bulk.write("object", r, values);
                break;
            }
            case EntryKind::Date: {
                const Date d = Date::fromQDate(value.date);
                if (object.value(r, field).toDate() != d)
                    bulk.write("object", r, {{field, Value(d)}});
                break;
            }
            case EntryKind::Weight:
                if (object.value(r, field).toDecimal() != value.weight)
                    bulk.write("object", r, {{field, Value(value.weight)}});
                break;
            case EntryKind::OwnId:
            case EntryKind::Text: {
                const Value v = fitted(entry, value.text);
                const bool changed = !sameText(object.value(r, field), v.toString());
                if (changed)
                    bulk.write("object", r, {{field, v}});
                if (entry.kind == EntryKind::OwnId)
                    carryOwnNumber(session, bulk, r, v.toString().trimmed());
                break;
            }
            }
        }
    });
    if (done != BulkResult::Done)
        return done;
    QString notice;
    switch (entry.kind) {
    case EntryKind::Quantity: notice = QStringLiteral("Quantity updated....."); break;
    case EntryKind::Date: notice = QStringLiteral("Acquisition Date updated....."); break;
    case EntryKind::Weight: notice = QStringLiteral("Weight updated....."); break;
    default: notice = entry.notice + QStringLiteral(" updated....."); break;
    }
    common::status(notice, 1500);
    firstObject(session);
    return done;
}

BulkResult swapFieldValues(store::Session &session, const FieldEntry &first, const FieldEntry &second)
{
    const std::vector<uint32_t> rows = objectsToChange(session);
    Table &object = session.area("object").table();
    const int a = object.fieldIndex(first.field);
    const int b = object.fieldIndex(second.field);
    const BulkResult done = runBulk(session, kWritten, QStringLiteral("Swapping"), [&](BulkChange &bulk) {
        for (uint32_t r : rows) {
            const QString textA = trimBlanks(object.value(r, a).toString());
            const QString textB = trimBlanks(object.value(r, b).toString());
            const Value intoA = fitted(first, textB);
            const Value intoB = fitted(second, textA);
            std::vector<std::pair<int, Value>> values;
            if (a == b) {
                if (!sameText(object.value(r, a), intoB.toString()))
                    values.emplace_back(a, intoB);
            } else {
                if (!sameText(object.value(r, a), intoA.toString()))
                    values.emplace_back(a, intoA);
                if (!sameText(object.value(r, b), intoB.toString()))
                    values.emplace_back(b, intoB);
            }
            if (!values.empty())
                bulk.write("object", r, values);
            for (const FieldEntry *e : {&first, &second})
                if (e->kind == EntryKind::OwnId)
                    carryOwnNumber(session, bulk, r, object.value(r, e->field).toString().trimmed());
        }
    });
    if (done == BulkResult::Done)
        common::status(QStringLiteral("Swap of values complete...."), 1500);
    firstObject(session);
    return done;
}

BulkResult findReplaceFieldValue(store::Session &session, const QString &findText, const QString &replaceText)
{
    const QString find = trimBlanks(findText);
    const QString replace = trimBlanks(replaceText);
    if (find.isEmpty())
        return BulkResult::Done;
    const std::vector<uint32_t> rows = objectsToChange(session);
    Table &object = session.area("object").table();
    std::vector<int> fields;
    for (const char *f : kTextFields)
        fields.push_back(object.fieldIndex(f));
    // Everything is read first, then written: the texts are read in one sweep of the memo file.
    struct Change {
        uint32_t row;
        std::vector<std::pair<int, Value>> values, before;
    };
    std::vector<Change> changes;
    for (uint32_t r : rows) {
        Change c{r, {}, {}};
        for (int f : fields) {
            const QString text = object.value(r, f).toString();
            if (!text.contains(find, Qt::CaseSensitive))
                continue;
            QString changed = text;
            changed.replace(find, replace, Qt::CaseSensitive);
            c.values.emplace_back(f, changed);
            c.before.emplace_back(f, text);
        }
        if (!c.values.empty())
            changes.push_back(std::move(c));
    }
    return runBulk(session, kWritten, QStringLiteral("Replacing"), [&](BulkChange &bulk) {
        for (Change &c : changes)
            bulk.write("object", c.row, c.values, std::move(c.before));
    });
}

void removeblanklines(store::Session &session)
{
    Table &object = session.area("object").table();
    const int field = object.fieldIndex("descriptio");
    for (uint32_t r : liveRows(object)) {
        const QString text = object.value(r, field).toString();
        const QString trimmed = trimBlanks(text);
        if (trimmed != text)
            object.setValue(r, field, trimmed);
    }
}

} // namespace objtools
