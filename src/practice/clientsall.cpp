#include "practice/clientsall.h"

#include "common/messages.h"
#include "objtools/browsecolumns.h"
#include "platform/os/files.h"
#include "store/catalogue.h"
#include "store/opening.h"
#include "store/schema.h"

#include <QFileInfo>

namespace practice {

using platform::dbf::Cursor;
using platform::dbf::FieldDef;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;
namespace Type = platform::dbf::Type;

namespace {

std::vector<FieldDef> listFields()
{
    return {FieldDef::character("customerid", 30), FieldDef::character("conttitle", 30),
            FieldDef::character("firstname", 60),  FieldDef::character("lastname", 60),
            FieldDef::character("company", 30),    FieldDef::character("address1", 30),
            FieldDef::character("address2", 30),   FieldDef::character("city", 30),
            FieldDef::character("state", 2),       FieldDef::character("zip", 10),
            FieldDef::character("country", 15),    FieldDef::character("phone1", 14),
            FieldDef::character("phone2", 14),     FieldDef::character("cell", 14),
            FieldDef::character("fax", 14),        FieldDef::character("contname", 20),
            FieldDef::character("email", 40),      FieldDef::character("website", 40),
            FieldDef::character("comment", 25),    FieldDef::currency("rate"),
            FieldDef::currency("fee"),             FieldDef::date("datestart"),
            FieldDef::date("dateend"),             FieldDef::memo("note")};
}

bool isSample(const QString &name)
{
    return name.trimmed().compare(QStringLiteral("sample"), Qt::CaseInsensitive) == 0;
}

// A client column as the list column holds it: cut to its width, or read as
// the list column's kind.
Value fitted(const FieldDef &to, const Value &v)
{
    switch (to.type) {
    case Type::Character: return v.toString().left(to.width);
    case Type::Currency: return v.toDecimal().rescaled(4);
    case Type::Date: return v.toDate();
    default: return v.toString();
    }
}

} // namespace

const std::vector<ClientColumn> &clientColumns()
{
    static const std::vector<ClientColumn> columns = {
        {"customerid", "Appraisal Id"},     {"conttitle", "Title"},
        {"firstname", "First Name"},        {"lastname", "Last Name"},
        {"company", "Company"},             {"address1", "Address1"},
        {"address2", "Address2"},           {"city", "City"},
        {"state", "State/Provenance"},      {"zip", "Postal Code"},
        {"country", "Country"},             {"phone1", "Home Phone"},
        {"phone2", "Work Phone"},           {"cell", "Wireless Phone"},
        {"fax", "Fax"},                     {"contname", "Nickname"},
        {"email", "Email"},                 {"website", "Website"},
        {"comment", "Comment"},             {"rate", "Hourly Rate Quoted"},
        {"fee", "Fixed Fee Quoted"},        {"datestart", "Appraisal Start Date"},
        {"dateend", "Appraisal End Date"},  {"note", ""},
    };
    return columns;
}

QString phoneText(const QString &stored)
{
    const QString s = stored.trimmed();
    if (s.size() != 10 || s.contains('(') || s.contains('-') || s.contains(' '))
        return s;
    return '(' + s.left(3) + ") " + s.mid(3, 3) + '-' + s.mid(6);
}

ClientsList::ClientsList(store::Session &session) : session_(session)
{
    session_.closeAll();
    list_ = Table::createTemporary(listFields(), {{"customerid", "customerid"}});
    session_.setVar(QStringLiteral("_noclients"), 0);
    {
        const QString datafolder = session_.datafolder();
        auto catalogue =
            Table::open(store::tablePath(store::joinPath(datafolder, "sharedfiles"), "database"), OpenMode::ReadOnly);
        for (const store::CatalogueRow &row : store::catalogueRows(*catalogue)) {
            if (isSample(row.name) || !store::refusalForExistingFolder(datafolder, row.name).isEmpty())
                continue;
            const QString folder = platform::os::resolveCaseInsensitive(store::joinPath(datafolder, row.name));
            const QString path = store::tablePath(folder, "customer");
            if (!QFileInfo(path).isFile())
                continue;
            auto customer = Table::open(path, OpenMode::ReadOnly);
            add(*customer, row.name);
            customer->close();
        }
    }
    Cursor c(list_);
    c.setOrder("customerid");
    for (c.goTop(); !c.eof(); c.skip(1))
        order_.push_back(c.recno());
    position_ = order_.empty() ? -1 : 0;
    session_.releaseVar(QStringLiteral("_noclients"));
}

ClientsList::~ClientsList()
{
    if (list_)
        list_->close();
}

void ClientsList::add(Table &customer, const QString &appraisal)
{
    uint32_t first = 0;
    for (uint32_t r = 1; r <= customer.recordCount() && !first; ++r)
        if (!customer.isDeleted(r))
            first = r;
    std::vector<std::pair<std::string, Value>> values;
    if (first) {
        const auto &from = customer.structure();
        for (const FieldDef &to : list_->structure().fields()) {
            const int i = from.indexOf(to.name);
            if (i >= 0)
                values.emplace_back(to.name, fitted(to, customer.value(first, i)));
        }
    }
    list_->append(values);
    appraisals_.push_back(appraisal);
    session_.setVar(QStringLiteral("_noclients"), session_.var(QStringLiteral("_noclients")).toInt() + 1);
}

void ClientsList::announce() const
{
    common::info(QStringLiteral("Number of clients"), QStringLiteral("Selected %1 clients").arg(count()), 2000);
}

int ClientsList::count() const
{
    return int(order_.size());
}

int ClientsList::position() const
{
    return position_;
}

void ClientsList::go(int position)
{
    if (position >= 0 && position < count())
        position_ = position;
}

void ClientsList::first()
{
    go(0);
}

void ClientsList::last()
{
    go(count() - 1);
}

void ClientsList::next()
{
    if (position_ < 0 || position_ + 1 >= count()) {
        common::status(QStringLiteral("You are on the last customer..."), 2000);
        return;
    }
    ++position_;
}

void ClientsList::previous()
{
    if (position_ <= 0) {
        common::status(QStringLiteral("You are on the first customer"), 2000);
        return;
    }
    --position_;
}

Value ClientsList::value(const std::string &field) const
{
    if (position_ < 0)
        return fitted(list_->structure().field(list_->fieldIndex(field)), Value());
    return list_->value(order_[size_t(position_)], field);
}

namespace {

QString shown(const std::string &field, const Value &v)
{
    if (field == "state")
        return v.toString().trimmed().toUpper();
    if (field == "phone1" || field == "phone2" || field == "cell" || field == "fax")
        return phoneText(v.toString());
    if (field == "rate" || field == "fee")
        return objtools::moneyText(v.toDecimal());
    if (v.isDate())
        return v.toDate().empty() ? QString() : v.toDate().toQDate().toString(Qt::ISODate);
    if (field == "note")
        return v.toString();
    return v.toString().trimmed();
}

} // namespace

QString ClientsList::text(const std::string &field) const
{
    return shown(field, value(field));
}

QString ClientsList::longestText(const std::string &field) const
{
    QString longest;
    for (uint32_t r : order_) {
        const QString t = shown(field, list_->value(r, field));
        if (t.size() > longest.size())
            longest = t;
    }
    return longest;
}

QStringList ClientsList::ids() const
{
    QStringList out;
    for (uint32_t r : order_)
        out << list_->value(r, "customerid").toString().trimmed();
    return out;
}

QString ClientsList::appraisal() const
{
    return position_ < 0 ? QString() : appraisals_[size_t(order_[size_t(position_)] - 1)];
}

void reopenAfterList(store::Session &session, const store::Places &places)
{
    session.closeAll();
    QString lastdb;
    {
        platform::dbf::Cursor &company = store::openShared(session, "company", OpenMode::Shared);
        session.multi = company.value("multi").toBool();
        lastdb = company.text("lastdb").trimmed();
    }
    session.closeAll();
    if (session.multi || lastdb.isEmpty())
        session.global = QStringLiteral("Sample");
    else
        session.global = lastdb;
    if (session.multi)
        store::usemulti(session, places);
    else
        store::use(session, places);
}

} // namespace practice
