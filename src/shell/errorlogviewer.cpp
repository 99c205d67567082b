#include "shell/errorlogviewer.h"

#include "platform/mail/mail.h"
#include "platform/os/files.h"
#include "shell/errorhandler.h"
#include "store/places.h"
#include "store/schema.h"

#include <QDir>
#include <QFileInfo>

namespace shell {

using platform::dbf::Cursor;
using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

QString logPath(const store::Session &session, const QString &table, const QString &extension)
{
    const QString folder = store::joinPath(session.datafolder(), "sharedfiles");
    return platform::os::resolveCaseInsensitive(store::joinPath(folder, table + extension));
}

Cursor &openExclusive(store::Session &session, const QString &table)
{
    const store::schema::TableDef &def = store::schema::require(table);
    const QString path = logPath(session, table, ".dbf");
    Cursor &c = QFileInfo::exists(path)
                    ? session.open(path, OpenMode::Exclusive, def.tags, def.name)
                    : session.adopt(Table::create(path, def.fields, def.tags, OpenMode::Exclusive), def.name);
    // Every tag is built from the rows again; nothing of an old index survives.
    c.table().setTags(def.tags);
    return c;
}

} // namespace

QString logMailSubject(const store::Session &session)
{
    const Cursor *company = session.find("company");
    auto text = [&](const char *field) {
        return company && company->atRow() ? company->text(field).trimmed() : QString();
    };
    return "Error log from " + text("firstname") + " " + text("lastname") + "-" + text("orgname");
}

bool mailLog(store::Session &session, const QString &table)
{
    // Closed first, so the files attached are whole.
    session.close(table);
    const QString workingFolder = QDir::currentPath();
    platform::mail::Message message;
    message.subject = logMailSubject(session);
    message.body = "Error Log Attached";
    for (const char *extension : {".dbf", ".cdx", ".fpt"}) {
        const QString file = logPath(session, table, extension);
        if (QFileInfo(file).isFile())
            message.attachments << file;
    }
    platform::mail::Result result;
    try {
        result = platform::mail::desktop().compose(message);
    } catch (const std::exception &e) {
        result = {false, QString::fromStdString(e.what())};
    }
    if (!result.ok)
        mailNotSent();
    QDir::setCurrent(workingFolder);
    openExclusive(session, table);
    return result.ok;
}

const std::vector<ErrorLogViewer::Column> &ErrorLogViewer::columns() const
{
    static const std::vector<Column> c = {
        {"Datetime", "datetime", 0, true}, {"Error", "error", 0, true},     {"Message", "message", 250, false},
        {"Message1", "message1", 0, true}, {"Program", "program", 0, true}, {"Lineno", "lineno", 0, true},
        {"What", "what", 50, false},
    };
    return c;
}

ErrorLogViewer::ErrorLogViewer(store::Session &session)
    : LogTable(session, QStringLiteral("errorlog"), QStringLiteral("errorlog"))
{
}

void ErrorLogViewer::load()
{
    openExclusive(session_, "errorlog");
    readRows();
}

void ErrorLogViewer::readRows()
{
    rows_.clear();
    Cursor &log = session_.area("errorlog");
    log.setOrder("datetime");
    for (log.goBottom(); !log.bof() && log.atRow(); log.skip(-1))
        rows_.push_back(log.recno());
    if (!rows_.empty())
        log.go(rows_.front());
}

bool ErrorLogViewer::mail()
{
    const bool ok = mailLog(session_, "errorlog");
    readRows();
    return ok;
}

} // namespace shell
