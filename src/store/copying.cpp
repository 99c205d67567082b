#include "store/copying.h"

#include "common/errors.h"
#include "common/messages.h"
#include "platform/dbf/errors.h"
#include "platform/os/files.h"
#include "store/opening.h"

#include <QDir>
#include <QFileInfo>

namespace store {

using platform::dbf::Cursor;
using platform::dbf::OpenMode;
using platform::dbf::Table;

CopyAppraisal::CopyAppraisal(Session &session, const Places &places)
    : session_(session), places_(places), old_(session.global.trimmed())
{
    if (session_.multi)
        common::stop("Warning", "All users must be logged out of this appraisal to copy it");
    session_.setVar("na", QString());
    session_.setVar("oldappraisalname", old_);
    existing_ = catalogueNames(session_);
}

NameCheck CopyAppraisal::checkName(const QString &typed)
{
    return checkTypedName(session_, typed, existing_);
}

CopyAppraisal::Outcome CopyAppraisal::copy(const QString &typed, const QString &descript, bool show)
{
    const NameCheck check = checkName(typed);
    if (!check.accepted()) {
        if (check.refusal.isEmpty())
            common::status("Appraisal must have a name, try again...", 2000);
        return Outcome::NoName;
    }
    const QString na = check.name;
    const QString oldFolder = appraisalFolder(session_);

    session_.closeAll();
    std::shared_ptr<Table> hold;
    try {
        hold = Table::open(platform::os::resolveCaseInsensitive(joinPath(oldFolder, "object.dbf")), OpenMode::Exclusive);
    } catch (const platform::dbf::LockError &) {
        otherUsersHaveItOpen();
        reopen(session_, places_, false);
        return Outcome::InUse;
    } catch (...) {
        reopen(session_, places_, false);
        throw;
    }

    const QString folder = joinPath(session_.datafolder(), na);
    bool made = false;
    try {
        if (!QDir().mkdir(folder))
            throw common::Error("Cannot make the folder " + QDir::toNativeSeparators(folder).toStdString());
        made = true;
        for (const QFileInfo &f : QDir(oldFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (!platform::os::copyFileReplacing(f.absoluteFilePath(), joinPath(folder, f.fileName())))
                throw common::Error("Cannot copy " + QDir::toNativeSeparators(f.absoluteFilePath()).toStdString()
                                    + " to " + QDir::toNativeSeparators(folder).toStdString());
        }
        hold->close();

        session_.global = na;
        reopen(session_, places_, false);
        {
            Cursor &company = session_.area("company");
            company.goTop();
            if (company.atRow())
                company.replace("lastdb", session_.global);
        }
        Cursor &customer = session_.area("customer");
        customer.goTop();
        if (customer.atRow())
            customer.replace("customerid", session_.global);
        Cursor &prefs = session_.area("preferences");
        prefs.goTop();
        if (prefs.atRow())
            prefs.replace("show_prof", false);
        Table &objects = session_.area("object").table();
        const uint32_t n = objects.recordCount();
        for (uint32_t r = 1; r <= n; ++r)
            objects.setValue(r, "app_id", session_.global);
        session_.area("database").append({{"database", na}, {"descript", descript.trimmed()}, {"show", show}});
    } catch (const common::ShutdownRequested &) {
        throw;
    } catch (...) {
        if (hold)
            hold->close();
        session_.closeAll();
        if (made)
            QDir(folder).removeRecursively();
        session_.global = old_;
        reopen(session_, places_, false);
        throw;
    }
    session_.setTitle(mainTitle(session_));
    common::status("Appraisal copied, please wait...", 2000);
    common::status("Opening " + na + " appraisal, please wait....", 2000);
    return Outcome::Copied;
}

void CopyAppraisal::cancel()
{
    common::status("Appraisal not created, please wait...", 2000);
    reopen(session_, places_, false);
}

} // namespace store
