#include "reports/singleobject.h"

#include "common/clock.h"
#include "common/messages.h"
#include "platform/report/callbacks.h"
#include "reports/reportsettings.h"

namespace reports {

using platform::dbf::Cursor;
using platform::report::Listener;
using platform::report::QueueOptions;

namespace {

// The run's own variables: set for it, released afterwards unless a
// window had set them before.
class RunValues {
public:
    explicit RunValues(store::Session &session) : s_(session) {}
    ~RunValues()
    {
        for (const QString &v : made_)
            s_.releaseVar(v);
    }
    void set(const char *name, const QVariant &value)
    {
        const QString v = QString::fromLatin1(name);
        if (!s_.hasVar(v))
            made_ << v;
        s_.setVar(v, value);
    }

private:
    store::Session &s_;
    QStringList made_;
};

void queueObject(Listener &listener, const QString &detail)
{
    listener.queue(detail, QStringLiteral("nopageeject noreset"), QueueOptions{.keepCursors = true});
}

} // namespace

void runSingleObject(store::Session &session, const ReportOutput &output)
{
    for (const char *alias : {"preferences", "customer", "company", "labels"})
        if (Cursor *c = session.find(QString::fromLatin1(alias)))
            c->goTop();
    Cursor &object = session.area(QStringLiteral("object"));
    if (!object.atRow()) {
        common::info(QStringLiteral("Print Object"), QStringLiteral("There is no object to print."), 2000);
        return;
    }
    const QString name = detailLayoutName(session, Variant::Images);
    if (name.isEmpty()) {
        common::info(QStringLiteral("Print Object"),
                     QStringLiteral("Choose a report format on the Report Settings tab to print this object."));
        return;
    }
    const QString detail = layoutPath(session, name);
    const uint32_t current = object.recno();

    restrictAppraiser(session);
    struct End {
        store::Session &s;
        ~End()
        {
            liftAppraiser(s);
            releaseReportSettings(s);
            s.close(QStringLiteral("indx"));
        }
    } end{session};
    RunValues values(session);
    values.set("_alt_date", common::clock().now().date());
    values.set("startpn1", 0);
    values.set("lastrecno", int(current));
    values.set("glnewgroup", false);
    values.set("loreportlistener", QStringLiteral("Listener"));
    values.set("_grandtotal", 0);
    reportsettings(session);
    createIndex(session);
    registerLayoutRoutines(session);

    ReportOutput out = output;
    if (!out.options.pictures)
        out.options.pictures = std::make_shared<platform::report::PictureCache>();
    Listener listener(out.mode, session, platform::report::callbacks(), out.options);
    {
        // The layouts take the object as it stands now: the kept copy is
        // narrowed, the page's cursor is given back as it was at once.
        const Cursor saved = object;
        object.setFilter([current](Cursor &row) { return row.recno() == current; });
        object.goTop();
        platform::report::ListenerOptions countOptions;
        countOptions.pictures = out.options.pictures;
        countOptions.paper = out.options.paper;
        Listener counting(Listener::Mode::Counting, session, platform::report::callbacks(), countOptions);
        queueObject(counting, detail);
        counting.queue(closingLayout());
        queueObject(listener, detail);
        object = saved;
        counting.run();
        values.set("_grandtotal", counting.pageTotal());
    }
    listener.queue(closingLayout(), QStringLiteral("TO PRINTER PROMPT"));
    listener.run();
    if (listener.jobOpen())
        listener.endJob();
}

} // namespace reports
