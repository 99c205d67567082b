#include "exchange/priorimport.h"

#include "common/messages.h"
#include "exchange/files.h"
#include "exchange/objectimport.h"
#include "exchange/placing.h"
#include "exchange/probe.h"
#include "exchange/quickbackup.h"
#include "exchange/staging.h"
#include "objtools/renumbering.h"
#include "platform/dbf/table.h"
#include "platform/os/files.h"
#include "store/catalogue.h"
#include "store/opening.h"
#include "store/reindex.h"
#include "store/schema.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <map>

namespace exchange {

using platform::dbf::Decimal;
using platform::dbf::FieldDef;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;
namespace Type = platform::dbf::Type;

namespace {

QString rootFolder()
{
    return QDir::toNativeSeparators(QDir::rootPath());
}

// A value of an old column as a column of today's layout takes it: texts
// cut to the width, numbers that do not fit left at 0.
Value converted(const Value &v, const FieldDef &to, const platform::dbf::CodePage &cp)
{
    if (v.isNull())
        return Value();
    switch (to.type) {
    case Type::Character:
    case Type::Varchar: {
        bool lossy = false;
        const std::string bytes = cp.encode(v.toString(), &lossy);
        return Value(cp.decode(bytes.data(), int(std::min<size_t>(bytes.size(), size_t(to.width)))));
    }
    case Type::Memo: {
        if (v.isBytes() || to.binary)
            return v;
        bool lossy = false;
        const std::string bytes = cp.encode(v.toString(), &lossy);
        return Value(cp.decode(bytes.data(), int(bytes.size())));
    }
    case Type::General:
    case Type::Blob:
        return v.isBytes() ? v : Value();
    case Type::Logical:
        return Value(v.toBool());
    case Type::Date:
        return Value(v.toDate());
    case Type::DateTime:
        return Value(v.toDateTime());
    case Type::Integer: {
        const int64_t i = v.toDecimal().rescaled(0).units();
        return Value(i > INT32_MAX || i < INT32_MIN ? int64_t(0) : i);
    }
    case Type::Currency:
        return Value(v.toDecimal().rescaled(4));
    case Type::Numeric:
    case Type::Float: {
        const Decimal d = v.toDecimal().rescaled(to.decimals);
        return int(d.toString(to.decimals).size()) <= to.width ? Value(d) : Value(Decimal());
    }
    default:
        return v;
    }
}

// The columns of today's table that the old row has, by name, converted.
std::vector<std::pair<std::string, Value>> matched(Table &from, uint32_t r, Table &to)
{
    std::vector<std::pair<std::string, Value>> values;
    for (const FieldDef &f : to.structure().fields()) {
        if (f.autoincrement)
            continue;
        const int at = from.structure().indexOf(f.name);
        if (at >= 0)
            values.push_back({f.name, converted(from.value(r, at), f, to.codePage())});
    }
    return values;
}

void setValue(std::vector<std::pair<std::string, Value>> &values, const std::string &field, const Value &v)
{
    for (auto &[name, value] : values)
        if (name == field) {
            value = v;
            return;
        }
    values.push_back({field, v});
}

std::vector<uint32_t> live(Table &t)
{
    std::vector<uint32_t> rows;
    for (uint32_t r = 1; r <= t.recordCount(); ++r)
        if (!t.isDeleted(r))
            rows.push_back(r);
    return rows;
}

} // namespace

ImportPriorVersion::ImportPriorVersion(store::Session &session, const store::Places &places)
    : session_(session), places_(places), folder_(rootFolder())
{
}

bool ImportPriorVersion::chooseFolder(const QString &picked)
{
    accepted_ = false;
    folder_ = rootFolder();
    if (picked.trimmed().isEmpty())
        return false;
    if (!QFileInfo::exists(store::tablePath(picked, "object"))) {
        common::status(" Cannot find a previous version appraisal in this folder.....try again", 3000);
        return false;
    }
    folder_ = QDir::toNativeSeparators(picked);
    accepted_ = true;
    return true;
}

ImportPriorVersion::Outcome ImportPriorVersion::import()
{
    imported_.clear();
    if (session_.noadd) {
        addingNotAllowed();
        return Outcome::Locked;
    }
    const QString old = platform::os::resolveCaseInsensitive(folder_);
    const QString appraisal = store::appraisalFolder(session_);
    const QString global = session_.global.trimmed();
    // The tables are replaced as a whole, so nobody else may have them open;
    // asked before the backup, so a refusal leaves no trace.
    auto othersHoldIt = [&] {
        session_.closeAll();
        if (probeAppraisal(appraisal) != Probe::InUse)
            return false;
        store::otherUsersHaveItOpen();
        store::reopen(session_, places_, false);
        return true;
    };
    if (othersHoldIt())
        return Outcome::InUse;
    store::reopen(session_, places_, false);
    if (quickbackup_before_report(session_, places_) != QuickOutcome::Made)
        return Outcome::NotBackedUp;
    if (othersHoldIt())
        return Outcome::InUse;

    StagedSwap swap(session_.datafolder());
    std::set<int64_t> imported;
    try {
        // The appraisal's own copy of a table, staged to be changed.
        auto stageTable = [&](const char *table) -> std::shared_ptr<Table> {
            QString dbf;
            for (const QFileInfo &f : filesIn(appraisal))
                if (f.completeBaseName().compare(table, Qt::CaseInsensitive) == 0) {
                    const QString copy = swap.stage(f.absoluteFilePath(), f.absoluteFilePath());
                    if (f.suffix().compare("dbf", Qt::CaseInsensitive) == 0)
                        dbf = copy;
                }
            const store::schema::TableDef &def = store::schema::require(table);
            if (dbf.isEmpty()) {
                // A table the appraisal lacks is made as a new appraisal has it.
                const QString blank = QDir(swap.folder()).filePath(QString("new-") + table);
                QDir().mkpath(blank);
                Table::create(QDir(blank).filePath(QString(table) + ".dbf"), def.fields)->close();
                for (const QFileInfo &f : filesIn(blank)) {
                    const QString copy = swap.stage(f.absoluteFilePath(), QDir(appraisal).filePath(f.fileName()));
                    if (f.suffix() == "dbf")
                        dbf = copy;
                }
            }
            return Table::open(dbf, OpenMode::Exclusive);
        };
        auto oldTable = [&](const char *table) -> std::shared_ptr<Table> {
            const QString path = store::tablePath(old, table);
            return QFileInfo::exists(path) ? Table::open(path, OpenMode::ReadOnly) : nullptr;
        };

        // Which serial number each old object has here: its own unless an
        // object (or a deleted one's attachments) holds it already.
        std::shared_ptr<Table> oldObjects = oldTable("object");
        std::shared_ptr<Table> objects = stageTable("object");
        std::set<int64_t> taken;
        for (uint32_t r = 1; r <= objects->recordCount(); ++r)
            taken.insert(objects->value(r, "serialno").toInt());
        if (const QString path = store::tablePath(appraisal, "attachobj"); QFileInfo::exists(path)) {
            auto attachments = Table::open(path, OpenMode::ReadOnly);
            for (uint32_t r = 1; r <= attachments->recordCount(); ++r)
                taken.insert(attachments->value(r, "serialno").toInt());
        }
        int64_t next = taken.empty() ? 1 : *taken.rbegin() + 1;
        for (uint32_t r : live(*oldObjects))
            next = std::max(next, oldObjects->value(r, "serialno").toInt() + 1);
        std::map<int64_t, int64_t> renumbered; // an old serial number to the one its object has here
        std::map<uint32_t, int64_t> serialOfRow;
        for (uint32_t r : live(*oldObjects)) {
            const int64_t was = oldObjects->value(r, "serialno").toInt();
            const int64_t now = (was <= 0 || taken.count(was)) ? next++ : was;
            taken.insert(now);
            renumbered.emplace(was, now);
            serialOfRow[r] = now;
        }
        // A set line or picture of the old folder whose object is not there
        // keeps its number only when no object of this appraisal has it.
        auto follow = [&](int64_t was, bool &orphanTaken) {
            orphanTaken = false;
            if (const auto it = renumbered.find(was); it != renumbered.end())
                return it->second;
            orphanTaken = was > 0 && taken.count(was);
            return was;
        };

        struct Step {
            const char *table;
            bool replaces;
        };
        const Step steps[] = {{"appraisalimages", false}, {"contacts", false}, {"customer", true},
                              {"labels", true},           {"object", false},   {"objectset", false},
                              {"preferences", true}};
        for (const Step &step : steps) {
            std::shared_ptr<Table> from = QString(step.table) == "object" ? oldObjects : oldTable(step.table);
            if (!from)
                continue;
            std::shared_ptr<Table> to = QString(step.table) == "object" ? objects : stageTable(step.table);
            if (step.replaces)
                to->zap();
            const QString table = step.table;
            for (uint32_t r : live(*from)) {
                std::vector<std::pair<std::string, Value>> values = matched(*from, r, *to);
                if (table == "appraisalimages") {
                    std::vector<std::pair<std::string, Value>> taken_;
                    for (auto &v : values)
                        if (v.first == "app_id" || v.first == "image_loc" || v.first == "caption"
                            || v.first == "obj_link" || v.first == "obj_linksn" || v.first == "obj_link_o")
                            taken_.push_back(v);
                    values = taken_;
                    const Value link = from->structure().indexOf("obj_linksn") >= 0 ? from->value(r, "obj_linksn")
                                                                                      : Value();
                    if (!link.isNull()) {
                        bool orphanTaken = false;
                        const int64_t now = follow(link.toInt(), orphanTaken);
                        if (orphanTaken) {
                            setValue(values, "obj_link", Value());
                            setValue(values, "obj_link_o", QString());
                            setValue(values, "obj_linksn", Value());
                        } else {
                            setValue(values, "obj_linksn", now);
                        }
                    }
                } else if (table == "object") {
                    setValue(values, "serialno", serialOfRow[r]);
                    imported.insert(serialOfRow[r]);
                } else if (table == "objectset") {
                    bool orphanTaken = false;
                    int64_t now = follow(from->value(r, "serialno").toInt(), orphanTaken);
                    if (orphanTaken)
                        taken.insert(now = next++);
                    setValue(values, "serialno", now);
                }
                to->append(values);
            }
            // The rows name the appraisal they now belong to.
            const char *owner = table == "customer" ? "customerid"
                                : (table == "object" || table == "appraisalimages") ? "app_id"
                                                                                    : nullptr;
            if (owner && to->structure().indexOf(owner) >= 0)
                for (uint32_t r : live(*to))
                    to->setValue(r, owner, Value(global));
        }
        objects.reset();
        swap.checkTables();
        swap.swapIn();
        store::reopen(session_, places_, false);
    } catch (const common::ShutdownRequested &) {
        session_.closeAll();
        swap.rollback();
        throw;
    } catch (...) {
        session_.closeAll();
        swap.rollback();
        store::reopen(session_, places_, false);
        throw;
    }
    swap.commit();
    imported_ = imported;

    objtools::renumber1(session_);
    common::status("Import of previous appraisal complete....", 2000);
    common::info("Select Folder for Images", "Next you can select the folder where the images for this appraisal are");
    const QString pictures = pickPictureFolder ? pickPictureFolder() : QString();
    // Only the imported objects' pictures move with them; a cancelled dialog moves none.
    if (!pictures.trimmed().isEmpty()) {
        const QString into = folderSetting(pictures);
        platform::dbf::Table &t = session_.area("object").table();
        for (uint32_t r = 1; r <= t.recordCount(); ++r) {
            if (t.isDeleted(r) || !imported_.count(t.value(r, "serialno").toInt()))
                continue;
            std::vector<std::pair<int, Value>> values;
            for (const char *field : {"image1", "image2", "image3"}) {
                const QString stored = t.value(r, field).toString().trimmed();
                if (!stored.isEmpty())
                    values.emplace_back(t.fieldIndex(field), Value(into + fileNameOf(stored)));
            }
            if (!values.empty())
                t.setValues(r, values);
        }
        common::status("Pictures relinked to the objects...", 2000);
    }
    store::reindexcurrentappraisal_run(session_, places_);
    return Outcome::Imported;
}

} // namespace exchange
