#include "reports/reportsettings.h"

#include "platform/dbf/value.h"

#include <QDate>
#include <QFileInfo>

namespace reports {

using platform::dbf::Cursor;

namespace {

// The row the caller left current: the first of a one-row table, the
// appraisal's appraiser in `appraiserinfo`.
const Cursor *row(store::Session &session, const char *alias)
{
    const Cursor *c = session.find(QString::fromLatin1(alias));
    return c && c->atRow() ? c : nullptr;
}

bool on(const Cursor *c, const char *field)
{
    return c && c->value(field).toBool();
}

QString text(const Cursor *c, const char *field)
{
    return c ? c->text(field).simplified() : QString();
}

QString date(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString date(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<platform::dbf::Date>())
        return date(value.value<platform::dbf::Date>().toQDate());
    return date(value.toDate());
}

QString joined(const QStringList &parts, const QString &separator)
{
    QStringList kept;
    for (const QString &p : parts)
        if (!p.trimmed().isEmpty())
            kept << p.trimmed();
    return kept.join(separator);
}

QString labelled(const char *label, const QString &value)
{
    return value.isEmpty() ? QString() : QString::fromLatin1(label) + value;
}

// Whose name, address and contacts the pages carry: the appraisal's
// appraiser in multi-user mode, else the practice.
struct Appraiser {
    QString name, firm, address, phone, fax, email, web;
};

Appraiser appraiser(store::Session &session)
{
    const Cursor *company = row(session, "company");
    const QString cityLine =
        joined({text(company, "city"), joined({text(company, "state"), text(company, "postalcode")}, QStringLiteral(" "))},
               QStringLiteral(", "));
    Appraiser a{joined({text(company, "firstname"), text(company, "lastname")}, QStringLiteral(" ")),
                text(company, "orgname"),
                joined({text(company, "address"), cityLine}, QStringLiteral(", ")),
                text(company, "workphone"),
                text(company, "fax"),
                text(company, "emailname"),
                text(company, "website")};
    if (!on(company, "multi"))
        return a;
    const Cursor *person = row(session, "appraiserinfo");
    if (!person)
        return a;
    const QString city = joined(
        {text(person, "city"), joined({text(person, "state"), text(person, "postalcode")}, QStringLiteral(" "))},
        QStringLiteral(", "));
    return {text(person, "name"),
            a.firm,
            joined({text(person, "address"), city}, QStringLiteral(", ")),
            text(person, "workphone"),
            text(person, "fax"),
            text(person, "email"),
            text(person, "website")};
}

} // namespace

const QStringList &reportSettingVariables()
{
    static const QStringList names = {"_banner",  "_pgclient", "_pgappid", "_pgdate",   "_pgfooter",
                                      "_pgwho",   "_pgcontact", "_pvalues", "_pqty",    "_pendof",
                                      "_pline",   "_psigline", "_pidcap",  "_pgsigner"};
    return names;
}

void reportsettings(store::Session &session)
{
    const Cursor *prefs = row(session, "preferences");
    const Cursor *customer = row(session, "customer");
    const Cursor *company = row(session, "company");
    auto set = [&](const char *name, const QVariant &value) { session.setVar(QString::fromLatin1(name), value); };
    auto when = [&](const char *field, const QString &value) { return on(prefs, field) ? value : QString(); };

    // A banner whose file has gone prints nothing rather than a placeholder on every page.
    const QString banner = company ? company->text("banner").trimmed() : QString();
    set("_banner", on(prefs, "p_banner") && !banner.isEmpty() && QFileInfo(banner).isFile() ? banner : QString());

    QString client = joined({text(customer, "firstname"), text(customer, "lastname")}, QStringLiteral(" "));
    if (client.isEmpty())
        client = text(customer, "company");
    set("_pgclient", when("p_prepared", labelled("Prepared for ", client)));
    set("_pgappid", when("p_app_id", labelled("Appraisal ID: ", text(customer, "customerid"))));
    set("_pgdate", when("p_date", labelled("Report Date: ", date(session.var(QStringLiteral("_alt_date"))))));
    set("_pgfooter", text(prefs, "footer"));

    const Appraiser a = appraiser(session);
    const QString dot = QStringLiteral("  \u00b7  ");
    set("_pgwho", joined({when("p_app_nam", a.name), when("p_app_comp", a.firm), when("p_app_comp", a.address)}, dot));
    set("_pgcontact",
        joined({when("p_app_ph", labelled("Phone ", a.phone)), when("p_app_fax", labelled("Fax ", a.fax)),
                when("p_app_mail", a.email), when("p_app_web", a.web),
                when("p_effdate", labelled("Effective Date: ", customer ? date(customer->value("eff_date").toDate().toQDate()) : QString()))},
               dot));

    set("_pvalues", printsValues(session));
    set("_pqty", on(prefs, "p_qty"));
    set("_pendof", on(prefs, "use_endof"));
    set("_pline", on(prefs, "use_line"));
    set("_psigline", on(prefs, "use_appby"));
    set("_pidcap", on(prefs, "p_itm_obj") ? QStringLiteral("Item #") : QStringLiteral("Object ID"));
    set("_pgsigner", a.name);
}

bool printsValues(store::Session &session)
{
    return on(row(session, "preferences"), "p_values");
}

void releaseReportSettings(store::Session &session)
{
    for (const QString &name : reportSettingVariables().mid(1))
        session.releaseVar(name);
}

} // namespace reports
