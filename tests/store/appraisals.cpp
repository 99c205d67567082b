#include "appraisals.h"

#include "store/firstrun.h"
#include "store/opening.h"

namespace testsupport {

using platform::dbf::OpenMode;
using platform::dbf::Table;

CatalogueHome::CatalogueHome()
{
    previousClock_ = common::setClock(&clock);
    home.firstRun();
    home.session.global = "sample";
    store::use(home.session, home.places);
    home.messages.clear();
}

CatalogueHome::~CatalogueHome()
{
    home.session.closeAll();
    common::setClock(previousClock_);
}

void CatalogueHome::addAppraisal(const QString &name, const QString &descript, bool show, const QDateTime &lastopen)
{
    store::create(home.session, home.places, name);
    {
        auto db = Table::open(home.data("sharedfiles/database.dbf"), OpenMode::Exclusive);
        db->append({{"database", name},
                    {"descript", descript},
                    {"show", show},
                    {"lastopen", platform::dbf::DateTime::fromQDateTime(lastopen)}});
    }
    reopen();
}

std::vector<store::CatalogueRow> CatalogueHome::catalogue()
{
    home.session.closeAll();
    auto db = Table::open(home.data("sharedfiles/database.dbf"), OpenMode::ReadOnly);
    return store::catalogueRows(*db);
}

void CatalogueHome::reopen()
{
    home.session.closeAll();
    store::reopen(home.session, home.places, false);
    home.messages.clear();
}

void setMultiUser(ScratchHome &home, bool on)
{
    home.session.closeAll();
    auto company = Table::open(home.data("sharedfiles/company.dbf"), OpenMode::Exclusive);
    company->setValue(1, "multi", on);
}

} // namespace testsupport
