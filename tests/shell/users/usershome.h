#pragma once
// A data tree from the installation with a fixed clock, the sample open in
// single-user mode, and helpers that put accounts and objects in place the
// way the program stores them.

#include "datafolder.h"

#include "common/clock.h"
#include "platform/dbf/table.h"

#include <QDateTime>

namespace testsupport {

class UsersHome {
public:
    UsersHome();
    ~UsersHome();
    UsersHome(const UsersHome &) = delete;
    UsersHome &operator=(const UsersHome &) = delete;

    ScratchHome home;
    common::FixedClock clock{QDateTime(QDate(2024, 3, 7), QTime(10, 30))};
    store::Session &session() { return home.session; }

    // Closes the tables, runs `edit` on a shared table of the data folder
    // opened for itself, and opens everything again (`company` decides the mode).
    void editShared(const QString &table, const std::function<void(platform::dbf::Table &)> &edit);
    // The same for a table of an appraisal folder.
    void editAppraisal(const QString &appraisal, const QString &table,
                       const std::function<void(platform::dbf::Table &)> &edit);
    // A new appraisal folder with its catalogue row.
    void addAppraisal(const QString &name);
    // `company.multi` switched, tables reopened in that mode.
    void setMultiUser(bool on);
    // Closes everything and opens it again on `global`.
    void reopen();
    // A table read back from the disk (the session's tables are closed first).
    std::shared_ptr<platform::dbf::Table> onDisk(const QString &relative);
    QStringList shown() const { return texts(home.messages); }

private:
    common::Clock *previousClock_ = nullptr;
};

} // namespace testsupport
