#include "workspacehome.h"

#include "store/opening.h"
#include "store/schema.h"

#include <QFile>

namespace wstest {

using platform::dbf::OpenMode;
using platform::dbf::Table;

WorkspaceHome::WorkspaceHome(bool sharedOpen) : shared(sharedOpen)
{
    previousSession_ = store::setSession(&session);
    firstRun();
    session.global = QStringLiteral("sample");
    session.setVar(QStringLiteral("_appraisername"), QStringLiteral("Pat Quill"));
    session.setVar(QStringLiteral("_picturesfolder"), places.pictures);
    for (const char *t : {"object", "objectset", "comparable", "appraisalimages", "addendumimages"}) {
        auto table = Table::open(data(QStringLiteral("sample/%1.dbf").arg(t)), OpenMode::Exclusive);
        if (table->recordCount())
            table->zap();
    }
    reopen();
    messages.clear();
}

WorkspaceHome::~WorkspaceHome()
{
    store::forgetRows(session);
    session.closeAll();
    store::setSession(previousSession_);
}

void WorkspaceHome::reopen()
{
    if (shared)
        store::usemulti(session, places);
    else
        store::use(session, places);
    rows().refreshAll();
}

store::Rows &WorkspaceHome::rows()
{
    return store::rows(session);
}

uint32_t WorkspaceHome::add(const QString &alias, const Row &values)
{
    const uint32_t r = session.area(alias).append(values);
    session.area(alias).go(r);
    return r;
}

uint32_t WorkspaceHome::addObject(int n, const Row &more)
{
    Row values = {{"id", n}, {"serialno", n}, {"id_own", QStringLiteral("A%1").arg(n)}, {"app_id", "sample"}};
    values.insert(values.end(), more.begin(), more.end());
    return add("object", values);
}

bool WorkspaceHome::goToObject(int n)
{
    platform::dbf::Cursor &object = session.area("object");
    object.goTop();
    return object.locate([n](platform::dbf::Cursor &c) { return c.value("id").toInt() == n; });
}

platform::dbf::Value WorkspaceHome::stored(const QString &table, const std::string &field, uint32_t row) const
{
    const store::schema::TableDef &def = store::schema::require(table);
    const QString folder = def.location == store::schema::Location::Shared ? "sharedfiles" : "sample";
    auto t = Table::open(data(folder + '/' + def.name + ".dbf"), OpenMode::ReadOnly);
    return t->value(row, field);
}

QString WorkspaceHome::file(const QString &name, qint64 size) const
{
    const QString p = path(name);
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(size, 'x'));
    return p;
}

} // namespace wstest
