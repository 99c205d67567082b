#include "reports/history.h"

#include "common/errors.h"
#include "common/messages.h"
#include "platform/dbf/query.h"
#include "platform/dbf/table.h"
#include "platform/os/files.h"
#include "platform/report/callbacks.h"
#include "store/catalogue.h"
#include "store/opening.h"
#include "store/schema.h"

#include <QDir>
#include <QFileInfo>

#include <map>

namespace reports {

using platform::dbf::Cursor;
using platform::dbf::Decimal;
using platform::dbf::FieldDef;
using platform::dbf::OpenMode;
using platform::dbf::Query;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

// A table of `folder` by its name in any letter case, read-only; null when there is none.
std::shared_ptr<Table> openIn(const QString &folder, const QString &name)
{
    const QString path = platform::os::resolveCaseInsensitive(QDir(folder).filePath(name + QStringLiteral(".dbf")));
    if (!QFileInfo(path).isFile())
        return nullptr;
    return Table::open(path, OpenMode::ReadOnly);
}

std::vector<uint32_t> live(Table &t)
{
    std::vector<uint32_t> rows;
    for (uint32_t r = 1; r <= t.recordCount(); ++r)
        if (!t.isDeleted(r))
            rows.push_back(r);
    return rows;
}

} // namespace

void historyTable(store::Session &session)
{
    const QString root = session.datafolder();
    const QString shared = root + QStringLiteral("sharedfiles");
    std::vector<FieldDef> fields = store::schema::require(QStringLiteral("customer")).fields;
    fields.push_back(FieldDef::numeric("hbilled", 9, 2));
    fields.push_back(FieldDef::numeric("no_obj", 9, 2));
    fields.push_back(FieldDef::currency("app_value"));
    fields.push_back(FieldDef::character("app_type", 50));
    auto temp = Table::createTemporary(fields);

    // The hours of every appraisal, by its name in capitals: a time entry
    // typed in another letter case belongs to the same appraisal.
    std::map<QString, double> hours;
    if (auto time = openIn(shared, QStringLiteral("time")))
        for (uint32_t r : live(*time))
            hours[time->value(r, "app_id").toString().trimmed().toUpper()] += time->value(r, "hours").toDouble();

    auto catalogue = openIn(shared, QStringLiteral("database"));
    if (!catalogue)
        throw common::Error("The appraisal catalogue is missing from " + QDir::toNativeSeparators(shared).toStdString());
    for (const store::CatalogueRow &row : store::catalogueRows(*catalogue)) {
        if (row.name.isEmpty() || !store::refusalForExistingFolder(root, row.name).isEmpty())
            continue;
        const QString folder = root + row.name;
        auto customer = openIn(folder, QStringLiteral("customer"));
        if (!customer)
            continue;
        const std::vector<uint32_t> clients = live(*customer);
        if (clients.empty())
            continue;
        std::vector<std::pair<std::string, Value>> values;
        for (const FieldDef &f : customer->structure().fields())
            if (temp->structure().indexOf(f.name) >= 0)
                values.emplace_back(f.name, customer->value(clients.front(), f.name));
        values.emplace_back("hbilled", Value(hours[row.name.toUpper()]));
        qint64 numbered = 0;
        Decimal total = Decimal::currency(0);
        if (auto object = openIn(folder, QStringLiteral("object")))
            for (uint32_t r : live(*object)) {
                numbered += object->value(r, "id").toInt() != 0;
                total = total + object->value(r, "value").toDecimal();
            }
        values.emplace_back("no_obj", Value(double(numbered)));
        values.emplace_back("app_value", Value(total));
        QString type;
        if (auto prefs = openIn(folder, QStringLiteral("preferences")))
            if (const auto rows = live(*prefs); !rows.empty()) {
                type = prefs->value(rows.front(), "appr_type").toString().trimmed();
                if (type.startsWith(QLatin1String("Other")))
                    type = prefs->value(rows.front(), "appr_typeo").toString().trimmed();
            }
        values.emplace_back("app_type", Value(type.left(50)));
        temp->append(values);
    }
    session.adopt(temp, QStringLiteral("customer_temp")).goTop();
}

void historySelection(store::Session &session, const QDate &b, const QDate &e)
{
    Query q(session.area(QStringLiteral("customer_temp")).tablePtr());
    q.where([b, e](Cursor &c) {
        const QDate end = c.value("dateend").toDate().toQDate();
        return end.isValid() && b.isValid() && e.isValid() && end >= b && end <= e &&
               c.text("customerid").trimmed().toUpper() != QLatin1String("SAMPLE");
    });
    q.orderBy("dateend");
    session.adopt(q.run(), QStringLiteral("recert")).goTop();
}

void recert_report(store::Session &session, const store::Places &places, const ReportOutput &output)
{
    Cursor *company = session.find(QStringLiteral("company"));
    if (company)
        company->goTop();
    const bool multi = company && company->atRow() && company->value("multi").toBool();
    const QDate b = session.var(QStringLiteral("b")).toDate();
    const QDate e = session.var(QStringLiteral("e")).toDate();
    session.closeAll();
    auto finish = [&] {
        session.close(QStringLiteral("recert"));
        session.close(QStringLiteral("customer_temp"));
        if (multi)
            store::usemulti(session, places);
        else
            store::use(session, places);
    };
    try {
        historyTable(session);
        historySelection(session, b, e);
        if (session.area(QStringLiteral("recert")).count() == 0) {
            common::info(QString(), QStringLiteral("No appraisals found in the date range....."), 2000);
        } else {
            ReportOutput out = output;
            if (!out.options.pictures)
                out.options.pictures = std::make_shared<platform::report::PictureCache>();
            platform::report::Listener listener(out.mode, session, platform::report::callbacks(), out.options);
            listener.queue(layoutPath(session, QStringLiteral("recertification")));
            listener.run();
            if (listener.jobOpen())
                listener.endJob();
        }
    } catch (...) {
        // The program's tables come back whatever failed; the failure goes on to the caller.
        try {
            finish();
        } catch (...) {
        }
        throw;
    }
    finish();
}

} // namespace reports
