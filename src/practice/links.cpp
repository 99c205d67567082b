#include "practice/links.h"

#include <QRegularExpression>
#include <QStringList>

namespace practice {

QString linkifiedHtml(const QString &text)
{
    static const QRegularExpression address(
        QStringLiteral(R"((?<![\w@.])((?:https?://|mailto:)[^\s<>"']+|www\.[^\s<>"']+))"),
        QRegularExpression::CaseInsensitiveOption);
    QString html;
    qsizetype at = 0;
    auto plain = [](const QString &s) { return s.toHtmlEscaped().replace('\n', QStringLiteral("<br>")); };
    for (auto it = address.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString shown = m.captured(1);
        // A sentence's full stop or comma after an address is not part of it.
        while (!shown.isEmpty() && QStringLiteral(".,;:!?)").contains(shown.back()))
            shown.chop(1);
        if (shown.isEmpty())
            continue;
        QString target = shown;
        if (target.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
            target.prepend(QStringLiteral("https://"));
        const QUrl url(target, QUrl::StrictMode);
        html += plain(text.mid(at, m.capturedStart(1) - at));
        if (isOpenableLink(url))
            html += QStringLiteral("<a href=\"%1\">%2</a>").arg(QString::fromUtf8(url.toEncoded()).toHtmlEscaped(),
                                                                shown.toHtmlEscaped());
        else
            html += plain(shown);
        at = m.capturedStart(1) + shown.size();
    }
    return html + plain(text.mid(at));
}

bool isOpenableLink(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

QString addressesIn(const QString &text)
{
    static const QRegularExpression address(QStringLiteral(R"((?:https?://|mailto:|www\.)[^\s<>"']+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (auto it = address.globalMatch(text); it.hasNext();)
        found << it.next().captured(0);
    return found.join(QStringLiteral("  "));
}

} // namespace practice
