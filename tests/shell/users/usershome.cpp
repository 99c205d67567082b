#include "usershome.h"

#include "store/firstrun.h"
#include "store/opening.h"

namespace testsupport {

using platform::dbf::OpenMode;
using platform::dbf::Table;

UsersHome::UsersHome()
{
    previousClock_ = common::setClock(&clock);
    home.firstRun();
    home.session.global = "sample";
    reopen();
}

UsersHome::~UsersHome()
{
    home.session.closeAll();
    common::setClock(previousClock_);
}

void UsersHome::reopen()
{
    home.session.closeAll();
    store::reopen(home.session, home.places, false);
    home.messages.clear();
}

void UsersHome::editShared(const QString &table, const std::function<void(Table &)> &edit)
{
    home.session.closeAll();
    {
        auto t = Table::open(home.data("sharedfiles/" + table + ".dbf"), OpenMode::Exclusive);
        edit(*t);
    }
    reopen();
}

void UsersHome::editAppraisal(const QString &appraisal, const QString &table, const std::function<void(Table &)> &edit)
{
    home.session.closeAll();
    {
        auto t = Table::open(home.data(appraisal + "/" + table + ".dbf"), OpenMode::Exclusive);
        edit(*t);
    }
    reopen();
}

void UsersHome::addAppraisal(const QString &name)
{
    home.session.closeAll();
    store::create(home.session, home.places, name);
    {
        auto db = Table::open(home.data("sharedfiles/database.dbf"), OpenMode::Exclusive);
        db->append({{"database", name}, {"descript", name}, {"show", true}});
    }
    reopen();
}

void UsersHome::setMultiUser(bool on)
{
    editShared("company", [on](Table &t) { t.setValue(1, "multi", on); });
}

std::shared_ptr<Table> UsersHome::onDisk(const QString &relative)
{
    home.session.closeAll();
    return Table::open(home.data(relative), OpenMode::ReadOnly);
}

} // namespace testsupport
