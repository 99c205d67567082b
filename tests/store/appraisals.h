#pragma once
// Appraisal folders and catalogue rows for the catalogue tests, made the way
// the program makes them, and the catalogue read back from the disk.

#include "datafolder.h"

#include "common/clock.h"
#include "store/catalogue.h"

#include <QDateTime>

namespace testsupport {

// A data tree from the installation with a fixed clock, the sample open.
class CatalogueHome {
public:
    CatalogueHome();
    ~CatalogueHome();
    ScratchHome home;
    common::FixedClock clock{QDateTime(QDate(2024, 3, 7), QTime(10, 30))};

    // A new appraisal folder from the template with its catalogue row; leaves
    // the tables as they were (reopened on the open appraisal).
    void addAppraisal(const QString &name, const QString &descript = {}, bool show = true,
                      const QDateTime &lastopen = {});
    // Every live catalogue row as it stands on disk (closes the tables first).
    std::vector<store::CatalogueRow> catalogue();
    // Opens the tables again on `global`.
    void reopen();
    QStringList shown() const { return texts(home.messages); }

private:
    common::Clock *previousClock_ = nullptr;
};

// Switches the data folder to multi-user mode (`company.multi`).
void setMultiUser(ScratchHome &home, bool on);

} // namespace testsupport
