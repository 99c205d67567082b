#include "quick/printout.h"

#include "common/messages.h"
#include "platform/report/callbacks.h"
#include "quick/quickbook.h"
#include "reports/merge.h"

#include <QFileInfo>

static void initQuickReports()
{
    Q_INIT_RESOURCE(quickreports);
}

namespace quick {

using platform::dbf::FieldDef;
using platform::dbf::Table;

namespace {

QString &installedClosing()
{
    static QString path;
    return path;
}

} // namespace

QString quickLayout(const QString &name)
{
    static const bool ready = [] {
        initQuickReports();
        return true;
    }();
    (void)ready;
    return QStringLiteral(":/quick/reports/%1.tvl").arg(name);
}

QString closingLayout()
{
    return installedClosing().isEmpty() ? quickLayout(QStringLiteral("AppraisalReport")) : installedClosing();
}

void setClosingLayout(const QString &path)
{
    installedClosing() = path;
}

QStringList printQuick(store::Rows &rows, platform::report::ListenerOptions options, platform::report::Listener::Mode mode)
{
    store::Session &session = rows.session();
    const QString alias = QString::fromLatin1(kQuick);
    platform::dbf::Cursor &q = rows.area(alias);
    if (!q.atRow())
        return {};
    const uint32_t row = q.recno();
    const QString cover = QStringLiteral("covercur");
    auto cleanup = [&] {
        if (session.isOpen(cover))
            session.close(cover);
        session.releaseVar(QStringLiteral("_quickid"));
        if (q.table().recordCount() >= row)
            q.go(row);
        rows.moved(alias);
    };
    QStringList queued;
    try {
        session.setVar(QStringLiteral("_quickid"), qlonglong(q.value("id").toInt()));
        if (session.isOpen(cover))
            session.close(cover);
        auto covers = Table::createTemporary({FieldDef::memo("mcover"), FieldDef::memo("mcover2")});
        covers->append({{"mcover", q.text("mcover")}, {"mcover2", q.text("mcover2")}});
        session.adopt(covers, cover).goTop();
        reports::merge_quick_cover(session);
        q.go(row);

        platform::report::Listener listener(mode, session,
                                            platform::report::callbacks(), std::move(options));
        auto add = [&](const QString &name, const QString &path, const QString &clauses) {
            listener.queue(path, clauses);
            queued << name;
        };
        const QString chained = QStringLiteral("nopageeject noreset");
        platform::dbf::Cursor &merged = session.area(cover);
        for (const auto &[field, layout] : {std::pair{"mcover", "quickcover"}, std::pair{"mcover2", "quickcover2"}})
            if (!merged.text(field).trimmed().isEmpty()) {
                common::status(QStringLiteral("Creating cover pages...."), 500);
                add(QString::fromLatin1(layout), quickLayout(QString::fromLatin1(layout)), chained);
            }
        common::status(QStringLiteral("Creating signature pages...."), 500);
        add(QStringLiteral("quickesig"), quickLayout(QStringLiteral("quickesig")), chained);
        common::status(QStringLiteral("Creating object report...."), 500);
        add(QStringLiteral("quick"), quickLayout(QStringLiteral("quick")), chained);
        add(QStringLiteral("AppraisalReport"), closingLayout(), QStringLiteral("TO PRINTER PROMPT"));
        listener.run();
        if (listener.jobOpen())
            listener.endJob();
    } catch (...) {
        cleanup();
        throw;
    }
    cleanup();
    return queued;
}

} // namespace quick
