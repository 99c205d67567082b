#include "libraries/spelling.h"

#include "common/clock.h"
#include "common/errors.h"
#include "common/messages.h"
#include "objtools/arearows.h"
#include "platform/dbf/cursor.h"
#include "store/opening.h"
#include "store/places.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <map>
#include <memory>

namespace libraries {

using platform::dbf::Cursor;
using platform::dbf::FieldDef;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

SpellPackage *&installed()
{
    static SpellPackage *p = nullptr;
    return p;
}

// Text cut to what its column holds, so a correction that grew a word still fits.
QString fitted(const Table &table, int field, const QString &text)
{
    const FieldDef &f = table.structure().field(field);
    if (f.type == platform::dbf::Type::Character || f.type == platform::dbf::Type::Varchar)
        return text.left(f.width);
    return text;
}

// One field of one row in the one-field form; writes when the check ran to
// its end and changed the text.
bool checkOne(Table &table, uint32_t recno, int field)
{
    const QString stored = table.value(recno, field).toString();
    QString text = stored.trimmed();
    const QString handed = text;
    if (!spellPackage().check(text, true, nullptr) || text == handed)
        return false;
    table.setValue(recno, field, fitted(table, field, text));
    return true;
}

// The rows of `alias` whose `serialno` is the current object's, in the area's order.
std::vector<uint32_t> rowsOfCurrentObject(store::Session &session, const QString &alias)
{
    Cursor &object = session.area("object");
    if (!object.atRow() || !session.isOpen(alias))
        return {};
    const int64_t serial = object.value("serialno").toInt();
    Cursor &area = session.area(alias);
    const int field = area.table().fieldIndex("serialno");
    return objtools::visibleRows(area, area.order(),
                                 [serial, field](Table &t, uint32_t r) { return t.value(r, field).toInt() == serial; });
}

Value now()
{
    return platform::dbf::DateTime::fromQDateTime(common::clock().now());
}

struct Caption {
    const char *field;  // of `object`
    const char *label;  // of `labels`
    const char *standard;
};

// The order of the whole-object check, with the captions of its messages.
const std::vector<Caption> &masterOrder()
{
    static const std::vector<Caption> order = {
        {"condition", "condition", "Condition"},   {"date", "date", "Date"},
        {"descriptio", "desc", "Description"},     {"features", "features", "Features"},
        {"inscript", "inscript", "Inscription"},   {"maker", "maker", "Maker"},
        {"material", "material", "Material"},      {"measure", "measure", "Measurement"},
        {"origin", "origin", "Origin"},            {"provenance", "provenance", "Provenance"},
        {"subject", "subject", "Subject"},         {"title", "title", "Title"},
        {"type", "type", "Type"},                  {"flex1", "flex1", "Flex 1"},
        {"flex2", "flex2", "Flex 2"},              {"flex3", "flex3", "Flex 3"},
        {"flex4", "flex4", "Flex 4"},              {"flex5", "flex5", "Flex 5"},
        {"flex6", "flex6", "Flex 6"},              {"flex7", "flex7", "Flex 7"},
        {"flex8", "flex8", "Flex 8"},
    };
    return order;
}

QString captionOf(store::Session &session, const Caption &c)
{
    Cursor *labels = session.find(QStringLiteral("labels"));
    const QString own = labels && labels->atRow() ? labels->text(c.label).trimmed() : QString();
    return own.isEmpty() ? QString::fromLatin1(c.standard) : own;
}

// `spellall`'s skip list.
bool skipped(const std::string &field)
{
    static const QSet<QString> list = [] {
        QSet<QString> s = {"GUID", "CODED", "SORT_KEY", "ID_OWN", "VIDEO", "APPRAISER", "WMEAS", "APP_ID"};
        for (int i = 1; i <= 8; ++i)
            s.insert(QStringLiteral("IMAGE%1").arg(i));
        for (int i = 1; i <= 3; ++i)
            s.insert(QStringLiteral("COIMAGE%1").arg(i));
        return s;
    }();
    return list.contains(QString::fromStdString(field).toUpper());
}

bool isText(const FieldDef &f)
{
    return !f.binary && (f.type == platform::dbf::Type::Character || f.type == platform::dbf::Type::Varchar ||
                         f.type == platform::dbf::Type::Memo);
}

void cannot(const QString &text)
{
    common::stop(QStringLiteral("CANNOT SPELL CHECK"), text);
}

// A table named by the caller: an open alias, or a plain table name of the
// open appraisal's folder. Nothing typed can reach another folder.
struct Named {
    Cursor *area = nullptr;
    std::unique_ptr<Cursor> own;
};

Named resolve(store::Session &session, const QString &name)
{
    Named n;
    QString plain = name;
    if (plain.endsWith(QStringLiteral(".DBF"), Qt::CaseInsensitive))
        plain.chop(4);
    if (session.isOpen(plain)) {
        n.area = &session.area(plain);
        return n;
    }
    static const QRegularExpression simple(QStringLiteral("^[A-Za-z0-9_]{1,30}$"));
    if (!simple.match(plain).hasMatch() || session.global.isEmpty())
        return n;
    const QString path = store::tablePath(store::appraisalFolder(session), plain.toLower());
    if (!QFileInfo(path).isFile())
        return n;
    const auto mode = session.multi ? platform::dbf::OpenMode::Shared : platform::dbf::OpenMode::Exclusive;
    n.own = std::make_unique<Cursor>(Table::open(path, mode));
    n.area = n.own.get();
    return n;
}

struct Pending {
    uint32_t recno;
    int field;
    QString text;
};

// Writes under the row's lock, taken only for the write; false when another
// workstation holds the row.
bool writeLocked(Table &table, uint32_t recno, int field, const Value &value)
{
    const bool held = table.hasRecordLock(recno);
    if (!held && !table.lockRecord(recno))
        return false;
    try {
        table.setValue(recno, field, value);
    } catch (...) {
        if (!held)
            table.unlockRecord(recno);
        throw;
    }
    if (!held)
        table.unlockRecord(recno);
    return true;
}

struct Checked {
    TableRun run;
    const Cursor *area = nullptr; // the table checked
    std::vector<uint32_t> complete; // rows checked to their end with every correction saved
};

Checked checkTable(store::Session &session, const QString &own, const QString &param, const EscapeWaiting &escape,
                   bool withSkipList)
{
    Checked out;
    Named named;
    QString name;
    if (param.trimmed().isEmpty()) {
        if (session.isOpen(own))
            named.area = &session.area(own);
        name = named.area ? named.area->table().path().toUpper() : QString();
    } else {
        name = param.trimmed().toUpper();
    }
    const bool dictionary = name.contains(QStringLiteral("WORDS1.DBF")) ||
                            name.contains(QStringLiteral("WORDS2.DBF")) || name.contains(QStringLiteral("WORDS3.DBF"));
    if (!param.trimmed().isEmpty() && !dictionary)
        named = resolve(session, name);
    if (!named.area && !dictionary) {
        cannot(QStringLiteral("You must first open and select a .DBF table to spell check"));
        return out;
    }
    if (dictionary) {
        cannot(QStringLiteral("You must pick some other table than WORDS1.DBF, WORDS2.DBF or WORDS3.DBF to check!"));
        return out;
    }
    Cursor &area = *named.area;
    Table &table = area.table();
    if (table.recordCount() == 0) {
        cannot("The table you selected to check named " + name + " is empty!");
        return out;
    }
    out.run.checked = true;
    out.area = named.own ? nullptr : &area;
    if (escape)
        escape(); // a key pressed before the run is not an answer to it

    std::vector<int> fields;
    for (int i = 0; i < table.structure().count(); ++i) {
        const FieldDef &f = table.structure().field(i);
        if (isText(f) && !(withSkipList && skipped(f.name)))
            fields.push_back(i);
    }
    std::vector<Pending> pending;
    std::map<uint32_t, bool> rowsPending;
    for (uint32_t r : objtools::visibleRows(area)) {
        bool rowHeld = false;
        for (int f : fields) {
            bool okToSave = true;
            const QString stored = table.value(r, f).toString();
            if (stored.trimmed().isEmpty())
                continue;
            // Asked before each text the run would hand over; empty fields take no time.
            if (escape && escape() &&
                common::ask(QStringLiteral("Quit Now?"), QStringLiteral("Do you want to quit spell checking now?")) ==
                    common::Answer::Yes) {
                out.run.stopped = true;
                break;
            }
            QString text = stored;
            if (!spellPackage().check(text, false, &okToSave)) {
                out.run.stopped = true;
                break;
            }
            if (!okToSave || text == stored)
                continue;
            if (!writeLocked(table, r, f, fitted(table, f, text))) {
                pending.push_back({r, f, fitted(table, f, text)});
                rowHeld = true;
            }
        }
        if (out.run.stopped) {
            common::status(QStringLiteral("Quit spell checking!"), 2000);
            break;
        }
        ++out.run.rowsChecked;
        if (rowHeld)
            rowsPending[r] = true;
        else
            out.complete.push_back(r);
    }
    // A correction is not given up at the first refusal: the other
    // workstation may have let go meanwhile.
    std::map<uint32_t, int> stillHeld;
    for (const Pending &p : pending)
        if (!writeLocked(table, p.recno, p.field, p.text))
            ++stillHeld[p.recno];
    for (const auto &[recno, _] : rowsPending)
        if (!stillHeld.count(recno))
            out.complete.push_back(recno);
    for (const auto &[recno, count] : stillHeld)
        out.run.correctionsKept += count;
    if (out.run.correctionsKept > 0)
        common::info(QStringLiteral("Corrections Not Saved"),
                     QStringLiteral("Some corrections could not be saved because another user is editing those "
                                    "objects."));
    return out;
}

// Stamps `last_spell` of the listed object rows that the object filter shows.
void stamp(store::Session &session, const QSet<uint32_t> &rows)
{
    Cursor &object = session.area("object");
    Table &table = object.table();
    const int field = table.fieldIndex("last_spell");
    const Value when = now();
    for (uint32_t r : objtools::visibleRows(object))
        if (rows.contains(r))
            writeLocked(table, r, field, when); // a row held elsewhere keeps its stamp
}

} // namespace

SpellPackage::~SpellPackage() = default;

SpellPackage &spellPackage()
{
    if (!installed())
        throw common::Error("No spell-check package is installed");
    return *installed();
}

bool hasSpellPackage()
{
    return installed() != nullptr;
}

SpellPackage *setSpellPackage(SpellPackage *package)
{
    SpellPackage *old = installed();
    installed() = package;
    return old;
}

bool spellField(store::Session &session, const QString &alias, const std::string &field)
{
    Cursor &area = session.area(alias);
    if (!area.atRow())
        return false;
    return checkOne(area.table(), area.recno(), area.table().fieldIndex(field));
}

const std::vector<OneField> &oneFieldRoutines()
{
    static const std::vector<OneField> all = [] {
        std::vector<OneField> r;
        for (const char *f : {"type", "material", "date", "origin", "maker", "inscript", "title", "subject",
                              "descriptio", "features", "provenance", "condition", "measure"})
            r.push_back({QStringLiteral("spell") + QString::fromLatin1(f), QStringLiteral("object"), f});
        for (int i = 1; i <= 8; ++i)
            r.push_back({QStringLiteral("spellflex%1").arg(i), QStringLiteral("object"), "flex" + std::to_string(i)});
        for (int i = 1; i <= 6; ++i)
            r.push_back({QStringLiteral("spellcaption%1").arg(i), QStringLiteral("object"),
                         "image" + std::to_string(i) + "c"});
        const std::pair<const char *, const char *> customer[] = {
            {"spellcert", "uspap"},        {"spellcert2", "cert"},     {"spellscope1", "scope"},
            {"spellcover1", "cover1"},     {"spellcover2", "cover2"},  {"spellcover3", "cover3"},
            {"spellcover4", "cover4"},     {"spellcover5", "cover5"},  {"spellbiblio", "biblio"},
            {"spellresources", "resources"}, {"spelladd1", "addendum1"}, {"spelladd2", "addendum2"},
            {"spelladd3", "addendum3"},    {"spelladd4", "privacy"},   {"spelladd5", "limit"},
        };
        for (const auto &[tool, field] : customer)
            r.push_back({QString::fromLatin1(tool), QStringLiteral("customer"), field});
        return r;
    }();
    return all;
}

void spelltemplate(store::Session &session)
{
    Cursor &document = session.area("template");
    if (!document.atRow())
        return;
    Table &table = document.table();
    const uint32_t r = document.recno();
    const int content = table.fieldIndex("content");
    QString text = table.value(r, content).toString().trimmed();
    const QString handed = text;
    // The stamp says the document was checked: a cancelled check leaves the one it had.
    if (!spellPackage().check(text, true, nullptr))
        return;
    std::vector<std::pair<int, Value>> values = {{table.fieldIndex("last_spell"), now()}};
    if (text != handed)
        values.emplace_back(content, text);
    table.setValues(r, values);
}

void spellset(store::Session &session)
{
    if (!session.isOpen(QStringLiteral("objectset")))
        return;
    Cursor &lines = session.area("objectset");
    const int desc = lines.table().fieldIndex("desc");
    for (uint32_t r : rowsOfCurrentObject(session, QStringLiteral("objectset")))
        checkOne(lines.table(), r, desc);
    lines.goTop();
}

void spellobjectcomparable(store::Session &session)
{
    if (!session.isOpen(QStringLiteral("comparable")))
        return;
    Cursor &comparable = session.area("comparable");
    Table &table = comparable.table();
    const int fields[] = {table.fieldIndex("name"), table.fieldIndex("desc"), table.fieldIndex("valuetype")};
    for (uint32_t r : rowsOfCurrentObject(session, QStringLiteral("comparable")))
        for (int f : fields)
            checkOne(table, r, f);
    comparable.goTop();
}

void spellmaster(store::Session &session)
{
    Cursor &object = session.area("object");
    if (!object.atRow())
        return;
    Table &table = object.table();
    const uint32_t r = object.recno();
    for (const Caption &c : masterOrder()) {
        common::status("Now Checking " + captionOf(session, c) + " Field", 250);
        const int field = table.fieldIndex(c.field);
        if (!table.value(r, field).toString().trimmed().isEmpty())
            checkOne(table, r, field);
    }
    for (int slot = 1; slot <= 6; ++slot) {
        common::status(QStringLiteral("Now Checking Caption Image %1 Field").arg(slot), 250);
        const int field = table.fieldIndex("image" + std::to_string(slot) + "c");
        if (!table.value(r, field).toString().trimmed().isEmpty())
            checkOne(table, r, field);
    }
    const QString appraiser = session.var(QStringLiteral("_appraisername")).toString();
    common::status(appraiser + ", Next we will be checking the set details", 1000);
    spellset(session);
    common::status(appraiser + ", Next we will be checking the comparables", 1000);
    spellobjectcomparable(session);
    table.setValue(r, "last_spell", now());
    common::info(QStringLiteral("Spell Check Complete"), QStringLiteral("Spell Check Finished"));
}

void spellmaster1(store::Session &session)
{
    Cursor &customer = session.area("customer");
    if (!customer.atRow())
        return;
    static const std::pair<const char *, const char *> texts[] = {
        {"biblio", "Bibliography"},
        {"resources", "Resources"},
        {"addendum1", "Addendum 1"},
        {"addendum2", "Addendum 2"},
        {"addendum3", "Profile"},
        {"privacy", "Privacy Statement"},
        {"limit", "Limiting Conditions"},
        {"cover1", "Cover Document 1"},
        {"cover2", "Cover Document 2"},
        {"cover3", "Cover Document 3"},
    };
    Table &table = customer.table();
    const uint32_t r = customer.recno();
    for (const auto &[field, caption] : texts) {
        const int index = table.fieldIndex(field);
        if (table.value(r, index).toString().trimmed().isEmpty())
            continue;
        common::status(QStringLiteral("Now Checking ") + QLatin1String(caption) + QStringLiteral(" Field"), 350);
        checkOne(table, r, index);
    }
}

void spellglossary(store::Session &session)
{
    spellField(session, QStringLiteral("customer"), "glossary");
}

void spellsingle(store::Session &session)
{
    Cursor &object = session.area("object");
    if (!object.atRow())
        return;
    Table &table = object.table();
    const uint32_t r = object.recno();
    for (int i = 0; i < table.structure().count(); ++i) {
        const FieldDef &f = table.structure().field(i);
        if (!isText(f))
            continue;
        const QString stored = table.value(r, i).toString();
        if (stored.trimmed().isEmpty())
            continue; // nothing to check
        QString text = stored;
        bool okToSave = true;
        if (!spellPackage().check(text, false, &okToSave))
            break;
        if (okToSave && text != stored)
            table.setValue(r, i, fitted(table, i, text));
    }
    table.setValue(r, "last_spell", now());
    common::info(QStringLiteral("Spell check complete on this object"), QStringLiteral("Spell Check Finished"));
}

void spellallfields(store::Session &session)
{
    Cursor &object = session.area("object");
    Table &table = object.table();
    const uint32_t current = object.atRow() ? object.recno() : 0;
    for (uint32_t r : objtools::visibleRows(object)) {
        common::status("Starting spell check on object ID " + table.value(r, "id").toString().trimmed(), 1000);
        for (const Caption &c : masterOrder()) {
            const int field = table.fieldIndex(c.field);
            if (!table.value(r, field).toString().trimmed().isEmpty())
                checkOne(table, r, field);
        }
        table.setValue(r, "last_spell", now());
    }
    if (current)
        object.go(current);
    common::info(QStringLiteral("Spell Check Finished"), QStringLiteral("Spell Check Finished"));
}

void spellobjectset(store::Session &session)
{
    Cursor &object = session.area("object");
    if (!object.atRow() || !object.value("use_set").toBool())
        return;
    common::status(QStringLiteral("Next checking Set Details for this object"), 2000);
    Table &lines = session.area("objectset").table();
    const int desc = lines.fieldIndex("desc");
    for (uint32_t r : rowsOfCurrentObject(session, QStringLiteral("objectset")))
        checkOne(lines, r, desc);
}

TableRun spellall(store::Session &session, const QString &table, const EscapeWaiting &escape)
{
    Checked c = checkTable(session, QStringLiteral("object"), table, escape, true);
    // The rows stamped are the object rows checked to their end.
    if (c.run.checked && c.area == session.find(QStringLiteral("object")))
        stamp(session, QSet<uint32_t>(c.complete.begin(), c.complete.end()));
    return c.run;
}

TableRun spellallset(store::Session &session, const QString &table, const EscapeWaiting &escape)
{
    Checked c = checkTable(session, QStringLiteral("objectset"), table, escape, false);
    if (!c.run.checked)
        return c.run;
    if (c.area == session.find(QStringLiteral("objectset")) && session.isOpen(QStringLiteral("object"))) {
        // An object's set details are checked when every one of its lines is.
        Table &lines = session.area("objectset").table();
        const int serialField = lines.fieldIndex("serialno");
        const QSet<uint32_t> complete(c.complete.begin(), c.complete.end());
        std::map<int64_t, bool> whole;
        for (uint32_t r : objtools::visibleRows(session.area("objectset"))) {
            const int64_t serial = lines.value(r, serialField).toInt();
            auto [it, fresh] = whole.emplace(serial, true);
            it->second = it->second && complete.contains(r);
        }
        Cursor &object = session.area("object");
        const int objectSerial = object.table().fieldIndex("serialno");
        QSet<uint32_t> stamped;
        for (uint32_t r : objtools::visibleRows(object)) {
            auto it = whole.find(object.table().value(r, objectSerial).toInt());
            if (it != whole.end() && it->second)
                stamped.insert(r);
        }
        stamp(session, stamped);
    }
    common::info(QStringLiteral("Spell Check Complete on all object set details"),
                 QStringLiteral("Spell Check Finished on Set Details"));
    return c.run;
}

void spellCheckAllObjects(store::Session &session, const EscapeWaiting &escape)
{
    if (session.area("object").table().recordCount() == 0) {
        common::info(QStringLiteral("No Objects to Spell Check"), QStringLiteral("No Objects to Spell Check...."), 3000);
    } else {
        common::info(QStringLiteral("Starting Object Spell Check"), QStringLiteral("Starting Object Spell Check"), 3000);
        const TableRun objects = spellall(session, {}, escape);
        // A stop ends the whole run: no completion follows it, and the set details wait.
        if (objects.stopped)
            return;
        common::info(QStringLiteral("Object Spell Check Complete"), QStringLiteral("Object Spell Check Complete"), 3000);
    }
    if (session.area("objectset").table().recordCount() == 0) {
        common::info(QStringLiteral("No Set Details"), QStringLiteral("No Set Details to Spell Check...."), 3000);
        return;
    }
    common::info(QStringLiteral("Starting Set Details"), QStringLiteral("Starting Set Details Spell Check"), 3000);
    const TableRun sets = spellallset(session, {}, escape);
    if (!sets.stopped)
        common::info(QStringLiteral("Set Details Check Complete"), QStringLiteral("Set Details Check Complete"), 3000);
}

} // namespace libraries
