#include "practice/prospects.h"

#include "common/messages.h"
#include "platform/report/callbacks.h"
#include "practice/layouts.h"
#include "shell/helpers/web.h"

namespace practice {

using platform::dbf::Cursor;
using platform::dbf::Value;

namespace {

const char *kProspect = "prospect";

} // namespace

QString queryValue(const QString &text)
{
    QByteArray out;
    for (const char byte : text.toUtf8()) {
        const auto c = static_cast<unsigned char>(byte);
        if (c == ' ')
            out += '+';
        else if (c >= 0x80 || c < 0x20 || c == 0x7f || QByteArrayLiteral("&#%+=?\"<>\\^`{|}[]").contains(char(c)))
            out += '%' + QByteArray::number(c, 16).rightJustified(2, '0').toUpper();
        else
            out += char(c);
    }
    return QString::fromLatin1(out);
}

QString prospectAddress(store::Session &session)
{
    Cursor &p = session.area(kProspect);
    auto part = [&p](const char *f) { return p.text(f).trimmed(); };
    return part("address1") + ", " + part("city") + ' ' + part("state") + ' ' + part("zip");
}

QUrl prospectMapUrl(store::Session &session)
{
    QString host = shell::helpers::mapHost();
    if (!host.contains(QLatin1String("://")))
        host.prepend(QLatin1String("https://"));
    while (host.endsWith('/'))
        host.chop(1);
    const QUrl url = QUrl::fromEncoded((host + QStringLiteral("/maps?q=") + queryValue(prospectAddress(session))).toLatin1(),
                                       QUrl::StrictMode);
    if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))
        return QUrl();
    return url;
}

store::NewAppraisal appraisalFor(const ProspectSnapshot &prospect)
{
    static const char *kClientFields[] = {"conttitle", "firstname", "lastname", "contname", "company", "address1",
                                          "address2",  "city",      "state",    "zip",      "country", "phone1",
                                          "phone2",    "cell",      "fax",      "email",    "website", "comment",
                                          "note",      "rate",      "fee"};
    store::NewAppraisal how;
    for (const char *field : kClientFields)
        for (const auto &[name, value] : prospect)
            if (name == field)
                how.client.emplace_back(name, value);
    how.draftmode = false;
    how.include = false;
    return how;
}

ProspectsBook::ProspectsBook(store::Rows &rows) : rows_(rows)
{
    rows_.setOrder(kProspect, "customerid");
    rows_.goTop(kProspect);
}

void ProspectsBook::first()
{
    rows_.goTop(kProspect);
}

void ProspectsBook::last()
{
    rows_.goBottom(kProspect);
}

void ProspectsBook::next()
{
    Cursor &p = rows_.area(kProspect);
    if (p.atRow()) {
        const uint32_t at = p.recno();
        p.skip(1);
        if (!p.eof()) {
            rows_.moved(kProspect);
            return;
        }
        p.go(at);
        rows_.moved(kProspect);
    }
    common::status(QStringLiteral("You are on the last prospect..."), 1000);
}

void ProspectsBook::previous()
{
    Cursor &p = rows_.area(kProspect);
    if (p.atRow()) {
        p.skip(-1);
        rows_.moved(kProspect);
        if (!p.bof())
            return;
    }
    common::status(QStringLiteral("You are on the first prospect"), 1000);
}

void ProspectsBook::addNew()
{
    Cursor &p = rows_.area(kProspect);
    p.go(p.appendBlank());
    state_ = State::Editing;
    rows_.moved(kProspect);
}

void ProspectsBook::remove()
{
    Cursor &p = rows_.area(kProspect);
    if (!p.atRow())
        return;
    p.deleteRow();
    rows_.moved(kProspect);
    common::status(QStringLiteral("Prospect Deleted......."), 1000);
}

bool ProspectsBook::find(const QString &entry)
{
    const QString name = entry.trimmed().toUpper();
    Cursor &p = rows_.area(kProspect);
    bool found = false;
    if (!name.isEmpty()) {
        const uint32_t was = p.atRow() ? p.recno() : 0;
        p.setOrder("ulastname");
        found = p.seek(name, true);
        p.setOrder("customerid");
        if (!found && was)
            p.go(was);
    }
    if (found) {
        rows_.moved(kProspect);
        return true;
    }
    common::status(QStringLiteral("Prospect not found with a name of ") + entry.trimmed() + QStringLiteral(" try again..."),
                   2000);
    first();
    return false;
}

ProspectSnapshot ProspectsBook::snapshot() const
{
    ProspectSnapshot out;
    Cursor &p = rows_.area(kProspect);
    for (const platform::dbf::FieldDef &f : p.table().structure().fields())
        out.emplace_back(f.name, p.value(f.name));
    return out;
}

QString ProspectsBook::layoutPath()
{
    return shippedLayout(QStringLiteral("prospect"));
}

void ProspectsBook::print(platform::report::ListenerOptions options, const QString &layout)
{
    Cursor &p = rows_.area(kProspect);
    const uint32_t row = p.atRow() ? p.recno() : 0;
    platform::report::Listener listener(platform::report::Listener::Mode::Preview, rows_.session(),
                                        platform::report::callbacks(), std::move(options));
    listener.queue(layout.isEmpty() ? layoutPath() : layout, QStringLiteral("TO PRINTER PROMPT"));
    listener.run();
    if (row)
        p.go(row);
    rows_.moved(kProspect);
}

} // namespace practice
