#include "workspace/frame/clientinfo.h"

#include "binding/services.h"
#include "platform/report/callbacks.h"
#include "shell/helpers/web.h"


namespace workspace::frame {

QString clientAddressText(store::Session &session)
{
    platform::dbf::Cursor &c = session.area("customer");
    auto part = [&c](const char *f) { return c.text(f).trimmed(); };
    return part("address1") + ", " + part("city") + ' ' + part("state") + ' ' + part("zip");
}

QUrl mapUrl(const QString &host, const QString &address)
{
    QByteArray query;
    for (const char byte : address.toUtf8()) {
        const auto c = static_cast<unsigned char>(byte);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~')
            query += char(c);
        else if (c == ' ')
            query += '+';
        else
            query += '%' + QByteArray::number(c, 16).rightJustified(2, '0').toUpper();
    }
    QString base = host.trimmed();
    if (base.isEmpty())
        return QUrl();
    if (!base.contains(QLatin1String("://")))
        base.prepend(QLatin1String("https://"));
    while (base.endsWith('/'))
        base.chop(1);
    const QUrl url = QUrl::fromEncoded(base.toUtf8() + "/maps?q=" + query, QUrl::StrictMode);
    if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))
        return QUrl();
    return url;
}

bool mapClientAddress(store::Session &session, const QString &host)
{
    const QUrl url = mapUrl(host, clientAddressText(session));
    if (!url.isValid())
        return false;
    binding::openUrl(url);
    return true;
}

QString customerLayoutPath()
{
    return QStringLiteral(":/workspace/customer.tvl");
}

void printCustomer(store::Session &session, platform::report::ListenerOptions options, const QString &layout)
{
    platform::dbf::Cursor &customer = session.area("customer");
    const uint32_t row = customer.recno();
    platform::report::Listener listener(platform::report::Listener::Mode::Preview, session,
                                        platform::report::callbacks(), std::move(options));
    listener.queue(layout.isEmpty() ? customerLayoutPath() : layout, QStringLiteral("TO PRINTER PROMPT"));
    listener.run();
    if (row && row <= customer.table().recordCount())
        customer.go(row);
}

} // namespace workspace::frame
