#include "store/repair.h"

#include "common/clock.h"
#include "common/errors.h"
#include "common/messages.h"
#include "platform/dbf/errors.h"
#include "platform/os/files.h"
#include "store/catalogue.h"
#include "store/opening.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>

namespace store {

using platform::dbf::FieldDef;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

QString sharedFolder(const Session &session)
{
    return joinPath(session.datafolder(), "sharedfiles");
}

// The memo file beside a table file, in the letter case of the table's extension.
QString memoPathFor(const QString &dbf)
{
    const QFileInfo fi(dbf);
    const bool upper = !fi.suffix().isEmpty() && fi.suffix() == fi.suffix().toUpper();
    return platform::os::resolveCaseInsensitive(joinPath(fi.path(), fi.completeBaseName() + (upper ? ".FPT" : ".fpt")));
}

void removeTableFiles(const QString &folder, const QString &name)
{
    for (const char *ext : {".dbf", ".fpt", ".cdx"})
        QFile::remove(platform::os::resolveCaseInsensitive(joinPath(folder, name + ext)));
}

void copyOrFail(const QString &from, const QString &to)
{
    if (!platform::os::copyFileReplacing(from, to))
        throw common::Error("Cannot copy " + QDir::toNativeSeparators(from).toStdString() + " to "
                            + QDir::toNativeSeparators(to).toStdString());
}

// An empty memo file: what a table with memo columns needs to open when its
// own memo file is gone or unreadable.
void writeBlankMemo(const QString &workFolder, const QString &to)
{
    const QString blank = joinPath(workFolder, "blank.dbf");
    removeTableFiles(workFolder, "blank");
    Table::create(blank, {FieldDef::memo("m")})->close();
    copyOrFail(memoPathFor(blank), to);
    removeTableFiles(workFolder, "blank");
}

// Opens a table whose memo file may be damaged: when the memo file will not
// open, an empty one takes its place (the memos were unreadable anyway).
std::shared_ptr<Table> openWithMemo(const QString &dbf, const QString &workFolder)
{
    try {
        return Table::open(dbf, OpenMode::Exclusive);
    } catch (const platform::dbf::MemoError &) {
        writeBlankMemo(workFolder, memoPathFor(dbf));
        return Table::open(dbf, OpenMode::Exclusive);
    }
}

// Rebuilds a table from every row that can be read: the rows go to the
// scratch table `temp` in the work folder (memos that cannot be read come out
// empty), the table is emptied, which gives it a new memo file, and the rows
// are appended back. The damaged files are salvaged into the work folder
// first and stay there, with `temp`, until the next repair.
void rebuildFromReadableRows(const QString &dbf, const QString &workFolder)
{
    if (!QDir().mkpath(workFolder))
        throw common::Error("Cannot make the folder " + QDir::toNativeSeparators(workFolder).toStdString());
    removeTableFiles(workFolder, "salvage");
    const QString salvage = joinPath(workFolder, "salvage.dbf");
    copyOrFail(dbf, salvage);
    if (const QString memo = memoPathFor(dbf); QFileInfo::exists(memo))
        copyOrFail(memo, joinPath(workFolder, "salvage.fpt"));

    std::shared_ptr<Table> source = openWithMemo(salvage, workFolder);
    removeTableFiles(workFolder, "temp");
    std::shared_ptr<Table> temp = Table::create(joinPath(workFolder, "temp.dbf"), source->structure().fields(), {},
                                                OpenMode::Exclusive, {source->codePage().mark()});
    const auto &fields = source->structure().fields();
    const uint32_t n = source->recordCount();
    for (uint32_t r = 1; r <= n; ++r) {
        if (source->isDeleted(r))
            continue;
        std::vector<std::pair<std::string, Value>> row;
        for (int i = 0; i < int(fields.size()); ++i) {
            try {
                row.emplace_back(fields[size_t(i)].name, source->value(r, i));
            } catch (const platform::dbf::MemoError &) {
                row.emplace_back(fields[size_t(i)].name, Value());
            }
        }
        temp->append(row);
    }
    source->close();

    std::shared_ptr<Table> target = openWithMemo(dbf, workFolder);
    target->zap();
    target->appendFrom(*temp);
    target->close();
    temp->close();
}

FieldDef columnFor(char type, const QString &name, int len, int dec, int step, bool &known)
{
    const std::string n = name.toStdString();
    known = true;
    switch (type) {
    case 'C': return FieldDef::character(n, len);
    case 'N': return FieldDef::numeric(n, len, dec);
    case 'I': return step > 0 ? FieldDef::autoInc(n) : FieldDef::integer(n);
    case 'M': return FieldDef::memo(n);
    case 'D': return FieldDef::date(n);
    case 'T': return FieldDef::dateTime(n);
    case 'Y': return FieldDef::currency(n);
    case 'L': return FieldDef::logical(n);
    case 'G': return FieldDef::general(n);
    default: known = false; return {};
    }
}

} // namespace

// ---------------------------------------------------------------- catalogue

void rebuildCatalogue(Session &session)
{
    session.closeAll();
    const QString root = session.datafolder();
    auto catalogue = Table::open(tablePath(sharedFolder(session), "database"), OpenMode::Exclusive);
    const std::vector<CatalogueRow> known = catalogueRows(*catalogue);

    std::vector<std::vector<std::pair<std::string, Value>>> rows;
    QStringList taken;
    // Hidden folders (a dot folder, a folder marked hidden) are no appraisal's.
    const auto entries = QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (entry.isHidden() || name.startsWith('.') || !refusalForExistingFolder(root, name).isEmpty() || !isAppraisalFolder(entry.absoluteFilePath()))
            continue;
        const QString upper = name.toUpper();
        bool lossy = false;
        catalogue->codePage().encode(upper, &lossy);
        if (lossy || taken.contains(upper))
            continue; // a name the catalogue cannot hold, or a second folder for one name
        taken << upper;
        auto it = std::find_if(known.begin(), known.end(),
                               [&](const CatalogueRow &r) { return r.name.compare(upper, Qt::CaseInsensitive) == 0; });
        // The rebuild is for a list that is empty or wrong: every appraisal
        // found is listed again, a hidden one too.
        if (it == known.end()) {
            rows.push_back({{"database", upper}, {"show", true}});
        } else {
            rows.push_back({{"database", upper},
                            {"descript", it->descript},
                            {"show", true},
                            {"noadd", it->noadd},
                            {"include", it->include},
                            {"lastopen", it->lastopen}});
        }
    }
    catalogue->zap();
    for (const auto &row : rows)
        catalogue->append(row);
    catalogue->close();
    removeTableFiles(sharedFolder(session), "dirtemp");
}

bool fixdatabase(Session &session, const Places &places)
{
    const common::Answer answer = common::messages().show(common::Message{
        common::Kind::Information, "Fix Open Existing Appraisal File",
        "This program may be used to rebuild the list of appraisals \n"
        "if the list of appraisals is blank when trying to open an existing appraisal \n\n"
        "Click Yes to continue or No to cancel.",
        0, common::Buttons::YesNo});
    if (answer != common::Answer::Yes)
        return false;
    try {
        rebuildCatalogue(session);
    } catch (...) {
        reopen(session, places, false);
        throw;
    }
    reopen(session, places, false);
    common::warning("Appraisal List Updated", "All done, click OK to continue!");
    return true;
}

void cleandb1(Session &session)
{
    session.close("database");
    auto catalogue = Table::open(tablePath(sharedFolder(session), "database"), OpenMode::Exclusive);
    bool dropped = false;
    for (const CatalogueRow &row : catalogueRows(*catalogue)) {
        const bool named = !row.name.isEmpty() && refusalForExistingFolder(session.datafolder(), row.name).isEmpty();
        if (!named || !QFileInfo(platform::os::resolveCaseInsensitive(joinPath(session.datafolder(), row.name))).isDir()) {
            catalogue->deleteRow(row.recno);
            dropped = true;
        }
    }
    if (dropped)
        catalogue->pack();
    catalogue->close();
}

// ---------------------------------------------------------------- memo repair

QString repairFolder(const Session &session)
{
    // Beside the appraisal it belongs to, never where the system purges
    // temporary files; a second repair on the same day keeps the first one's.
    const QString repairs = joinPath(appraisalFolder(session), "repair");
    const QString day = common::clock().now().date().toString("yyyy-MM-dd");
    QString folder = joinPath(repairs, day);
    for (int n = 2; QFileInfo::exists(folder); ++n)
        folder = joinPath(repairs, day + '-' + QString::number(n));
    return folder;
}

void fixcorruptfpt(Session &session, const Places &places, const QString &workFolderAsked)
{
    const QString workFolder = workFolderAsked.isEmpty() ? repairFolder(session) : workFolderAsked;
    session.closeAll();
    const QString dbf = tablePath(appraisalFolder(session), "object");
    try {
        rebuildFromReadableRows(dbf, workFolder);
    } catch (...) {
        reopen(session, places, false);
        throw;
    }
    reopen(session, places, false);
}

void checkforcorrupt(Session &session, const Places &places, const QString &workFolderAsked)
{
    const QString workFolder = workFolderAsked.isEmpty() ? repairFolder(session) : workFolderAsked;
    session.closeAll();
    const QString name = session.global;
    const QString dbf = tablePath(appraisalFolder(session), "object");
    try {
        auto object = Table::open(dbf, OpenMode::Exclusive);
        object->pack();
        object->close();
    } catch (const platform::dbf::MemoError &) {
        common::warning("Data Message",
                        "Tavrell detected a problem with this appraisal and will attempt to fix the problem now.");
        try {
            rebuildFromReadableRows(dbf, workFolder);
        } catch (const std::exception &e) {
            reopen(session, places, false);
            common::stop("Repair Failed", "Tavrell could not repair the " + name + " appraisal:\n"
                                              + QString::fromStdString(e.what()) + "\n\nThe rows it could read are in "
                                              + QDir::toNativeSeparators(joinPath(workFolder, "temp.dbf")) + ".");
            return;
        }
        reopen(session, places, false);
        common::warning("Finished", "Tavrell has repaired the problem with your appraisal.  Please check your objects "
                                    "carefully to make sure the data is correct.");
    } catch (const std::exception &e) {
        reopen(session, places, false);
        common::stop("Repair Failed", "Tavrell could not check the " + name + " appraisal, so it was not repaired:\n"
                                          + QString::fromStdString(e.what()));
        return;
    }
    reopen(session, places, false);
    common::warning("Data Message", "Finished...Click OK to continue");
}

// ---------------------------------------------------------------- structures

void verify_appraisal_integrity(Session &session)
{
    const QString shared = sharedFolder(session);
    const QString master = tablePath(shared, "master_structure");
    if (!QFileInfo::exists(master))
        return;
    common::status("Verifying " + session.global + " Appraisal... One moment...", 250);
    session.closeAll();

    struct Column {
        QString field;
        char type;
        int len, dec, step;
    };
    // `table_names`: the distinct pairs of table and place, in table-name order.
    std::map<std::pair<QString, bool>, std::vector<Column>> tables;
    {
        auto ms = Table::open(master, OpenMode::Shared);
        const uint32_t n = ms->recordCount();
        for (uint32_t r = 1; r <= n; ++r) {
            if (ms->isDeleted(r))
                continue;
            const QString table = ms->value(r, "table_name").toString().trimmed();
            const QString type = ms->value(r, "field_type").toString().trimmed().toUpper();
            if (table.isEmpty())
                continue;
            tables[{table.toLower(), ms->value(r, "shared").toBool()}].push_back(
                {ms->value(r, "field_name").toString().trimmed(), type.isEmpty() ? ' ' : type[0].toLatin1(),
                 int(ms->value(r, "field_len").toInt()), int(ms->value(r, "field_dec").toInt()),
                 int(ms->value(r, "field_step").toInt())});
        }
        ms->close();
    }

    QStringList problems;
    const QString appraisal = appraisalFolder(session);
    for (const auto &[key, columns] : tables) {
        const QString path = tablePath(key.second ? shared : appraisal, key.first);
        // A table the folder does not hold yet (the logs appear with their first
        // row) is made whole by whatever creates it, from the schema.
        if (!QFileInfo::exists(path))
            continue;
        try {
            auto t = Table::open(path, OpenMode::Exclusive);
            for (const Column &c : columns) {
                if (c.field.isEmpty() || t->structure().indexOf(c.field) >= 0)
                    continue;
                bool known = false;
                const FieldDef def = columnFor(c.type, c.field.toLower(), c.len, c.dec, c.step, known);
                if (known)
                    t->addColumn(def);
            }
            t->close();
        } catch (const platform::dbf::LockError &) {
            problems << key.first + ": another user has it open";
        } catch (const std::exception &e) {
            problems << key.first + ": " + QString::fromStdString(e.what());
        }
    }
    session.closeAll();
    if (problems.isEmpty())
        common::status("Finished verifying " + session.global + " Appraisal... All looks good", 500);
    else
        common::warning("Verify Appraisal", "Finished verifying " + session.global
                                                + " Appraisal, but these tables could not be checked:\n"
                                                + problems.join('\n'));
}

void checkverify(Session &session)
{
    auto company = [&]() -> platform::dbf::Cursor & {
        if (!session.isOpen("company"))
            openShared(session, "company", OpenMode::Shared);
        return session.area("company");
    };
    const bool hasFlag = company().table().structure().indexOf("first_time") >= 0;
    company().goTop();
    if (hasFlag && company().value("first_time").toBool()) {
        company().replace("first_time", false);
    } else if (!company().value("multi").toBool()) {
        verify_appraisal_integrity(session);
    }
    Table &t = company().table();
    if (hasFlag) {
        const uint32_t n = t.recordCount();
        for (uint32_t r = 1; r <= n; ++r)
            if (!t.isDeleted(r))
                t.setValue(r, "first_time", false);
    }
    session.close("company");
}

} // namespace store
