#include "objtools/cloning.h"

#include "common/messages.h"
#include "objtools/arearows.h"
#include "objtools/objectnumbers.h"
#include "platform/os/files.h"
#include "store/catalogue.h"
#include "store/opening.h"
#include "store/places.h"

#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace objtools {

using platform::dbf::Cursor;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

using Values = std::vector<std::pair<std::string, Value>>;

// Every stored column of a row, by name, for a table with the columns of
// `target`: columns `target` lacks, and counters it numbers itself, are left out.
Values rowValues(Table &source, uint32_t recno, const Table &target)
{
    Values out;
    const platform::dbf::Structure &from = source.structure();
    const platform::dbf::Structure &to = target.structure();
    for (int i = 0; i < from.count(); ++i) {
        const platform::dbf::FieldDef &f = from.field(i);
        if (f.type == platform::dbf::Type::NullFlags)
            continue;
        const int at = to.indexOf(f.name);
        if (at < 0 || to.field(at).autoincrement || to.field(at).type == platform::dbf::Type::NullFlags)
            continue;
        out.emplace_back(f.name, source.value(recno, i));
    }
    return out;
}

// Sets `name` in `values`, adding it when missing.
void put(Values &values, const std::string &name, const Value &v)
{
    for (auto &[n, value] : values)
        if (QString::fromStdString(n).compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0) {
            value = v;
            return;
        }
    values.emplace_back(name, v);
}

void noAdding(const QString &text)
{
    common::info(QStringLiteral("Adding Objects Not Allowed"), text);
}

void cannotCopy(const QString &target)
{
    common::stop(QStringLiteral("Cannot Copy Object"),
                 "The object could not be copied to " + target +
                     ", the tables of that appraisal cannot be opened or written.  Nothing was copied.");
}

void noObject()
{
    common::info(QStringLiteral("No Object"), QStringLiteral("There is no object to copy."));
}

// The set lines of the object with serial number `serial`, live rows in the
// order they were added.
std::vector<uint32_t> setLinesOf(Table &objectset, int64_t serial)
{
    const int field = objectset.fieldIndex("serialno");
    std::vector<uint32_t> out;
    for (uint32_t r : liveRows(objectset))
        if (objectset.value(r, field).toInt() == serial)
            out.push_back(r);
    return out;
}

} // namespace

int cloneObject(store::Session &session, int count)
{
    Cursor &object = session.area("object");
    if (!object.atRow()) {
        noObject();
        return 0;
    }
    if (session.noadd) {
        noAdding(QStringLiteral("This appraisal is set to not allow adding of objects.  Check with your administrator."));
        return 0;
    }
    count = std::clamp(count, 0, kMostClones);
    common::status(QStringLiteral("Beginning copy of object information..."), 2000);

    Table &table = object.table();
    Cursor *attachobj = session.find(QStringLiteral("attachobj"));
    Table *attachments = attachobj ? &attachobj->table() : nullptr;
    const uint32_t source = object.recno();
    Values values = rowValues(table, source, table);
    put(values, "app_id", session.area("customer").text("customerid").trimmed().left(30));
    put(values, "quantity", Value(int64_t(0)));
    put(values, "use_set", false);
    put(values, "useweight", false);

    // The numbers are worked out once and carried on; only when another
    // workstation appended meanwhile are they worked out again.
    Numbers next;
    uint32_t knownCount = 0;
    uint32_t last = 0;
    for (int i = 0; i < count; ++i) {
        last = table.appendComputed([&](Table &t) {
            if (i == 0 || t.recordCount() != knownCount)
                next = nextNumbers(t, attachments);
            Values row = values;
            put(row, "serialno", Value(next.serialno));
            put(row, "id", Value(next.id));
            return row;
        });
        knownCount = table.recordCount();
        ++next.id;
        ++next.serialno;
    }
    if (last)
        object.go(last);

    common::Message done;
    done.kind = common::Kind::Plain;
    done.title = QStringLiteral("Copy Finished");
    done.text = QStringLiteral("%1").arg(count, 10) + QStringLiteral(" copies made........");
    done.timeoutMs = 3000;
    common::messages().show(done);
    return count;
}

QStringList copyTargets(store::Session &session)
{
    QStringList names;
    for (const store::CatalogueRow &row : store::sortedByName(store::catalogueRows(session.area("database").table())))
        if (!row.name.isEmpty())
            names << row.name;
    return names;
}

CopyOutcome copyObject(store::Session &session, const QString &chosen, const GuidSource &guids)
{
    const QString target = chosen.trimmed();
    if (target.compare(session.global.trimmed(), Qt::CaseInsensitive) == 0) {
        common::status(QStringLiteral("Cannot copy item to the same appraisal, Press any key..."), 0);
        return CopyOutcome::SameAppraisal;
    }
    Cursor &object = session.area("object");
    if (!object.atRow()) {
        noObject();
        return CopyOutcome::NoObject;
    }

    // The catalogue row, read without moving the catalogue's work area.
    const store::CatalogueRow *row = nullptr;
    const std::vector<store::CatalogueRow> rows = store::catalogueRows(session.area("database").table());
    for (const store::CatalogueRow &r : rows)
        if (r.name.compare(target, Qt::CaseInsensitive) == 0)
            row = &r;
    // A damaged catalogue row must not lead the copy out of the data folder.
    if (!row || !store::refusalForExistingFolder(session.datafolder(), row->name).isEmpty()) {
        cannotCopy(target);
        return CopyOutcome::Failed;
    }
    if (row->noadd) {
        noAdding("The appraisal " + row->name +
                 " is set to not allow adding of objects.  Check with your administrator.");
        return CopyOutcome::NoAdding;
    }
    const QString folder = platform::os::resolveCaseInsensitive(store::joinPath(session.datafolder(), row->name));
    if (!store::isAppraisalFolder(folder)) {
        cannotCopy(row->name);
        return CopyOutcome::Failed;
    }

    session.releaseVar(QStringLiteral("obj_guid"));
    const QString guid = guid_create(session, guids) ? session.var(QStringLiteral("obj_guid")).toString() : QString();
    session.releaseVar(QStringLiteral("obj_guid"));

    Table &source = object.table();
    const uint32_t sourceRow = object.recno();
    const bool isSet = object.value("use_set").toBool();
    const std::vector<uint32_t> lines =
        isSet ? setLinesOf(session.area("objectset").table(), object.value("serialno").toInt())
              : std::vector<uint32_t>{};
    const QString appId = row->name.left(30);

    std::shared_ptr<Table> targetObjects;
    std::shared_ptr<Table> targetLines;
    uint32_t copied = 0;
    std::vector<uint32_t> linesCopied;
    try {
        targetObjects = Table::open(store::tablePath(folder, QStringLiteral("object")), OpenMode::Shared);
        if (isSet)
            targetLines = Table::open(store::tablePath(folder, QStringLiteral("objectset")), OpenMode::Shared);
        std::shared_ptr<Table> targetAttachments;
        const QString attachPath = store::tablePath(folder, QStringLiteral("attachobj"));
        if (QFileInfo::exists(attachPath))
            targetAttachments = Table::open(attachPath, OpenMode::ReadOnly);

        Numbers numbers;
        Values values = rowValues(source, sourceRow, *targetObjects);
        copied = targetObjects->appendComputed([&](Table &t) {
            numbers = nextNumbers(t, targetAttachments.get());
            Values out = values;
            put(out, "serialno", Value(numbers.serialno));
            put(out, "id", Value(numbers.id));
            put(out, "app_id", appId);
            put(out, "guid", guid);
            return out;
        });
        const QString ownId = source.value(sourceRow, "id_own").toString().trimmed();
        for (uint32_t line : lines) {
            Values v = rowValues(session.area("objectset").table(), line, *targetLines);
            put(v, "serialno", Value(numbers.serialno));
            put(v, "id", Value(numbers.id));
            put(v, "own_id", ownId);
            put(v, "app_id", appId);
            linesCopied.push_back(targetLines->append(v));
        }
    } catch (const std::exception &) {
        // What arrived goes again: no object without its lines.
        try {
            for (uint32_t line : linesCopied)
                targetLines->deleteRow(line);
            if (copied)
                targetObjects->deleteRow(copied);
        } catch (const std::exception &) {
        }
        cannotCopy(row->name);
        return CopyOutcome::Failed;
    }
    common::status("Object copied to " + row->name, 2000);
    if (isSet)
        common::status("Set Details Copied to " + row->name, 2000);
    return CopyOutcome::Copied;
}

} // namespace objtools
