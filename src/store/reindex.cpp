#include "store/reindex.h"

#include "common/messages.h"
#include "platform/os/files.h"
#include "store/catalogue.h"
#include "store/firstrun.h"
#include "store/opening.h"
#include "store/schema.h"

#include <QFileInfo>

namespace store {

using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

// Deletes the rows a child table must not keep: those that point at no object.
void deleteZeroKeys(Table &t, const std::vector<const char *> &fields)
{
    std::vector<int> cols;
    for (const char *f : fields)
        if (int i = t.structure().indexOf(f); i >= 0)
            cols.push_back(i);
    const uint32_t n = t.recordCount();
    for (uint32_t r = 1; r <= n; ++r) {
        if (t.isDeleted(r))
            continue;
        for (int c : cols)
            if (t.value(r, c).toInt() == 0) {
                t.deleteRow(r);
                break;
            }
    }
}

// Tags are built from the rows whenever a table opens, so retagging is opening
// the table with the schema's full tag list: every expression is compiled and
// proved, and nothing of an old index can survive.
void packAndRetag(const QString &path, const QString &name, bool pack)
{
    auto t = Table::open(path, OpenMode::Exclusive, schema::require(name).tags);
    if (name == "objectset")
        deleteZeroKeys(*t, {"serialno", "id"});
    else if (name == "comparable")
        deleteZeroKeys(*t, {"id", "serialno"});
    if (pack)
        t->pack();
}

// Step 2 of both routines: the eleven appraisal tables that carry tags.
bool processAppraisal(const Session &session, const QString &folder)
{
    bool missing = false;
    for (const char *name : {"object", "objectset", "customer", "contacts", "attach", "attachobj", "appraisalimages",
                             "addendumimages", "glossary", "maker", "comparable"}) {
        const QString path = tablePath(folder, name);
        if (!QFileInfo::exists(path)) {
            missing = true;
            continue;
        }
        if (QString(name) == "objectset") {
            const QString cdx = platform::os::resolveCaseInsensitive(joinPath(folder, "objectset.cdx"));
            const QString templateCdx = platform::os::resolveCaseInsensitive(
                joinPath(joinPath(session.datafolder(), "default"), "objectset.cdx"));
            if (QFileInfo::exists(cdx) && QFileInfo(cdx).size() == 0 && QFileInfo::exists(templateCdx))
                platform::os::copyFileReplacing(templateCdx, cdx);
        }
        packAndRetag(path, name, true);
    }
    return missing;
}

} // namespace

void reindexcurrentappraisal(Session &session)
{
    session.closeAll();
    const QString folder = appraisalFolder(session);
    const bool missing = processAppraisal(session, folder);
    const QString shared = joinPath(session.datafolder(), "sharedfiles");
    for (const char *name : {"company", "category", "scategory", "quick", "database", "appraiserinfo", "template",
                             "time", "expense", "exptype", "expcat", "stdtext", "glossarylib", "glossarylibtype",
                             "makerlib", "prospect", "biblio", "field_labels_parent", "field_labels_child"}) {
        const QString path = tablePath(shared, name);
        if (QFileInfo::exists(path))
            packAndRetag(path, name, true);
    }
    const QString master = tablePath(shared, "master_structure");
    if (QFileInfo::exists(master))
        packAndRetag(master, "master_structure", false);
    session.closeAll();
    if (missing) {
        const QString name = session.global;
        common::stop("IMPORTANT " + name + " Appraisal is Missing Files",
                     "Some files were missing from the " + name + " appraisal. Will now open the sample appraisal.  "
                     "Use Utilities - Restore Other Appraisal to restore a previous backup of this appraisal");
        session.global = "sample";
    }
}

void reindex(Session &session)
{
    session.closeAll();
    std::vector<QString> names;
    {
        auto db = Table::open(tablePath(joinPath(session.datafolder(), "sharedfiles"), "database"), OpenMode::Exclusive);
        const uint32_t n = db->recordCount();
        for (uint32_t r = 1; r <= n; ++r)
            if (!db->isDeleted(r))
                names.push_back(db->value(r, "database").toString().trimmed());
    }
    for (const QString &name : names) {
        // A stored name reaches a folder only when it can name an appraisal's.
        if (name.isEmpty() || !refusalForExistingFolder(session.datafolder(), name).isEmpty())
            continue;
        const QString folder = platform::os::resolveCaseInsensitive(joinPath(session.datafolder(), name));
        if (isAppraisalFolder(folder))
            processAppraisal(session, folder);
    }
    common::status("All appraisals re-indexed", 1000);
}

void reindexcurrentappraisal_run(Session &session, const Places &places)
{
    session.closeAll();
    reindexcurrentappraisal(session);
    reopen(session, places, false);
    common::info("Complete", "Re-index complete", 2000);
}

} // namespace store
