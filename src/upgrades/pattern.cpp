#include "upgrades/pattern.h"

#include "common/errors.h"
#include "platform/os/files.h"
#include "store/places.h"
#include "store/schema.h"
#include "upgrades/batch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace upgrades {

using platform::dbf::FieldDef;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;

Table *openForStep(StepContext &context, const QString &folder, const QString &name, bool onlyWhenPresent)
{
    const QString path = store::tablePath(folder, name);
    if (onlyWhenPresent && !QFileInfo(path).isFile())
        return nullptr;
    return &context.session.open(path, OpenMode::Exclusive, {}, name).table();
}

uint32_t firstRow(const StepContext &context, Table &table)
{
    const uint32_t n = table.recordCount();
    for (uint32_t r = 1; r <= n; ++r)
        if (context.seesDeletedRows || !table.isDeleted(r))
            return r;
    return 0;
}

bool addColumn(StepContext &, Table &table, const FieldDef &field)
{
    if (table.structure().indexOf(field.name) >= 0)
        return false;
    table.addColumn(field);
    return true;
}

bool addColumn(StepContext &context, Table &table, const FieldDef &field, const Value &start, StartRows rows)
{
    if (!addColumn(context, table, field))
        return false;
    const int column = table.fieldIndex(field.name);
    if (rows == StartRows::FirstRow) {
        if (const uint32_t r = firstRow(context, table))
            table.setValue(r, column, start);
        return true;
    }
    forEachRow(context, table, [&](uint32_t r) { table.setValue(r, column, start); });
    return true;
}

bool createTable(const QString &folder, const QString &name, const std::vector<FieldDef> &fields,
                 const std::vector<platform::dbf::TagDef> &tags)
{
    if (QFileInfo(store::tablePath(folder, name)).isFile())
        return false;
    Table::create(store::joinPath(folder, name + ".dbf"), fields, tags)->close();
    return true;
}

void rebuildTags(Table &table, const std::vector<platform::dbf::TagDef> &tags)
{
    table.setTags(tags);
}

void forEachRow(const StepContext &context, Table &table, const std::function<void(uint32_t)> &work)
{
    const uint32_t n = table.recordCount();
    for (uint32_t r = 1; r <= n; ++r)
        if (context.seesDeletedRows || !table.isDeleted(r))
            work(r);
}

NewColumn NewColumn::first(const Value &value) const
{
    NewColumn c = *this;
    c.start = value;
    c.rows = StartRows::FirstRow;
    return c;
}

NewColumn NewColumn::every(const Value &value) const
{
    NewColumn c = *this;
    c.start = value;
    c.rows = StartRows::EveryRow;
    return c;
}

NewColumn NewColumn::copyOf(const std::string &from, int cut) const
{
    NewColumn c = *this;
    c.source = from;
    c.chars = cut;
    c.rows = StartRows::EveryRow;
    return c;
}

void writeStartingValues(Table &table, const std::vector<Started> &columns)
{
    struct Plan {
        int column;
        int source; // -1: a constant
        const Started *started;
    };
    std::vector<Plan> plans;
    for (const Started &s : columns) {
        if (!s.column.hasStart())
            continue;
        const int source = s.column.source.empty() ? -1 : table.structure().indexOf(s.column.source);
        if (!s.column.source.empty() && source < 0)
            continue; // copied from a column the table lacks: blank, as the column starts
        plans.push_back({table.fieldIndex(s.column.field.name), source, &s});
    }
    if (plans.empty())
        return;
    uint32_t firstSeen = 0, firstLive = 0;
    const uint32_t n = table.recordCount();
    for (uint32_t r = 1; r <= n && firstLive == 0; ++r) {
        if (firstSeen == 0)
            firstSeen = r;
        if (!table.isDeleted(r))
            firstLive = r;
    }
    for (uint32_t r = 1; r <= n; ++r) {
        const bool deleted = table.isDeleted(r);
        std::vector<std::pair<int, Value>> values;
        for (const Plan &p : plans) {
            const Started &s = *p.started;
            if (deleted && !s.seesDeletedRows)
                continue;
            if (s.column.rows == StartRows::FirstRow && r != (s.seesDeletedRows ? firstSeen : firstLive))
                continue;
            if (p.source < 0) {
                values.emplace_back(p.column, *s.column.start);
                continue;
            }
            QString text = table.value(r, p.source).toString();
            if (s.column.chars > 0)
                text = text.left(s.column.chars);
            while (text.endsWith(' '))
                text.chop(1);
            if (!text.isEmpty())
                values.emplace_back(p.column, text);
        }
        if (!values.empty())
            table.setValues(r, values);
    }
}

namespace {

// The rows of the research archive are the research database's older form.
QString schemaTableOf(const QString &table)
{
    return table.compare("objectarchive", Qt::CaseInsensitive) == 0 ? QStringLiteral("researchstruct") : table;
}

} // namespace

FieldDef schemaField(const QString &table, const FieldDef &stepField)
{
    if (const store::schema::TableDef *def = store::schema::find(schemaTableOf(table))) {
        const QString wanted = QString::fromStdString(stepField.name);
        for (const FieldDef &f : def->fields)
            if (QString::fromStdString(f.name).compare(wanted, Qt::CaseInsensitive) == 0)
                return f;
    }
    return stepField;
}

std::vector<FieldDef> schemaFields(const QString &table, const std::vector<FieldDef> &stepFields)
{
    std::vector<FieldDef> out;
    out.reserve(stepFields.size());
    for (const FieldDef &f : stepFields)
        out.push_back(schemaField(table, f));
    return out;
}

QStringList addColumns(StepContext &context, Table &table, const Columns &columns)
{
    std::vector<FieldDef> missing;
    std::vector<const NewColumn *> added;
    for (const NewColumn &c : columns) {
        if (table.structure().indexOf(c.field.name) >= 0)
            continue;
        bool twice = false;
        for (const FieldDef &m : missing)
            twice = twice || QString::fromStdString(m.name).compare(QString::fromStdString(c.field.name),
                                                                    Qt::CaseInsensitive) == 0;
        if (twice)
            continue;
        missing.push_back(schemaField(table.name(), c.field));
        added.push_back(&c);
    }
    QStringList names;
    if (missing.empty())
        return names;
    table.addColumns(missing);
    std::vector<Started> started;
    for (const NewColumn *c : added) {
        names << QString::fromStdString(c->field.name);
        started.push_back({*c, context.seesDeletedRows});
    }
    writeStartingValues(table, started);
    return names;
}

bool alterTable(StepContext &context, const QString &folder, const QString &name, Presence presence,
                const std::function<void(Table &)> &work)
{
    const QString path = store::tablePath(folder, name);
    if (presence == Presence::IfPresent && !QFileInfo(path).isFile())
        return false;
    if (context.batch && !context.batch->write(path)) {
        context.setFailed();
        return false;
    }
    return context.attempt(QDir::toNativeSeparators(store::joinPath(folder, name)), [&] {
        struct Closer {
            store::Session &session;
            QString alias;
            ~Closer() { session.close(alias); }
        } closer{context.session, name};
        work(*openForStep(context, folder, name));
    });
}

bool addColumnsTo(StepContext &context, const QString &folder, const QString &name, Presence presence,
                  const Columns &columns)
{
    const QString path = store::tablePath(folder, name);
    if (context.batch) {
        if (presence == Presence::IfPresent && !QFileInfo(path).isFile())
            return false;
        return context.attempt(QDir::toNativeSeparators(store::joinPath(folder, name)),
                               [&] { context.batch->addColumns(context, path, columns); });
    }
    return alterTable(context, folder, name, presence, [&](Table &t) { addColumns(context, t, columns); });
}

bool conforms(const FieldDef &now, const FieldDef &wanted)
{
    return now.type == wanted.type && now.width == wanted.width && now.decimals == wanted.decimals;
}

void roundToWholeNumbers(Table &table, int column)
{
    const char type = table.structure().field(column).type;
    using namespace platform::dbf::Type;
    if (type != Numeric && type != Float && type != Currency && type != Double)
        return;
    const uint32_t n = table.recordCount();
    for (uint32_t r = 1; r <= n; ++r) {
        const Value v = table.value(r, column);
        if (v.isNull())
            continue;
        const platform::dbf::Decimal d = v.toDecimal();
        const platform::dbf::Decimal whole = d.rescaled(0).rescaled(d.scale());
        if (!(whole == d))
            table.setValue(r, column, whole);
    }
}

bool conformColumn(StepContext &, Table &table, const FieldDef &stepField)
{
    const int column = table.structure().indexOf(stepField.name);
    if (column < 0)
        return false;
    const FieldDef wanted = schemaField(table.name(), stepField);
    const FieldDef &now = table.structure().field(column);
    if (conforms(now, wanted))
        return false;
    table.alterColumn(now.name, wanted);
    return true;
}

bool conformColumnOf(StepContext &context, const QString &folder, const QString &name, Presence presence,
                     const FieldDef &stepField, bool wholeNumbers)
{
    const QString path = store::tablePath(folder, name);
    if (context.batch) {
        if (presence == Presence::IfPresent && !QFileInfo(path).isFile())
            return false;
        return context.attempt(QDir::toNativeSeparators(store::joinPath(folder, name)), [&] {
            context.batch->conform(context, path, schemaField(name, stepField), wholeNumbers);
        });
    }
    return alterTable(context, folder, name, presence, [&](Table &t) {
        const int column = t.structure().indexOf(stepField.name);
        if (column < 0 || conforms(t.structure().field(column), schemaField(name, stepField)))
            return;
        if (wholeNumbers)
            roundToWholeNumbers(t, column);
        conformColumn(context, t, stepField);
    });
}

bool makeTable(StepContext &context, const QString &folder, const QString &name, const std::vector<FieldDef> &fields,
               const std::vector<platform::dbf::TagDef> &tags)
{
    bool made = false;
    context.attempt(QDir::toNativeSeparators(store::joinPath(folder, name)),
                    [&] { made = createTable(folder, name, schemaFields(name, fields), tags); });
    return made;
}

namespace {

bool sameBytes(const QString &a, const QString &b)
{
    QFile x(a), y(b);
    if (!x.open(QIODevice::ReadOnly) || !y.open(QIODevice::ReadOnly) || x.size() != y.size())
        return false;
    constexpr qint64 kChunk = 1 << 16;
    while (!x.atEnd())
        if (x.read(kChunk) != y.read(kChunk))
            return false;
    return true;
}

} // namespace

bool copyInstalled(StepContext &context, const QString &fromFolder, const QString &name, const QString &toFolder)
{
    const QString from =
        platform::os::resolveCaseInsensitive(store::joinPath(store::joinPath(context.installation(), fromFolder), name));
    if (!QFileInfo(from).isFile())
        return false;
    context.attempt(QDir::toNativeSeparators(store::joinPath(toFolder, name)), [&] {
        const QString to = platform::os::resolveCaseInsensitive(store::joinPath(toFolder, QFileInfo(from).fileName()));
        if (QFileInfo(to).isFile() && sameBytes(from, to))
            return;
        if (!QDir().mkpath(toFolder))
            throw common::Error("Cannot make the folder " + QDir::toNativeSeparators(toFolder).toStdString());
        if (!platform::os::copyFileReplacing(from, to))
            throw common::Error("Cannot copy " + QDir::toNativeSeparators(from).toStdString() + " to "
                                + QDir::toNativeSeparators(toFolder).toStdString());
    });
    return true;
}

void setIfDifferent(Table &table, uint32_t recno, int column, const Value &value)
{
    if (platform::dbf::compare(table.value(recno, column), value) != 0)
        table.setValue(recno, column, value);
}

QString archiveFolder(const StepContext &context)
{
    return platform::os::resolveCaseInsensitive(store::joinPath(context.datafolder(), "archive"));
}

} // namespace upgrades
