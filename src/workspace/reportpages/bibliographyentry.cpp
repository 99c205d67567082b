#include "workspace/reportpages/bibliographyentry.h"

#include "common/messages.h"

#include <QVariant>

namespace workspace::reportpages {

QString bibliographyEntry(const QString &author, const QString &title, const QString &subtitle, const QString &place,
                          const QString &publisher, const QString &year, bool note, const QString &notes)
{
    QString out;
    const auto part = [&out](const QString &value, const char *after) {
        const QString v = value.trimmed();
        if (!v.isEmpty())
            out += v + QLatin1String(after);
    };
    part(author, ". ");
    part(title, ". ");
    part(subtitle, ", ");
    part(place, ": ");
    part(publisher, ", ");
    part(year, note ? ", " : "");
    if (note)
        part(notes, "");
    return out;
}

void copyToBibliography(store::Session &session)
{
    platform::dbf::Cursor &work = session.area(QStringLiteral("biblio"));
    if (!work.atRow())
        return;
    const QString entry = bibliographyEntry(work.text("author"), work.text("title"), work.text("subtitle"),
                                            work.text("place"), work.text("publisher"), work.text("pub_date"),
                                            work.value("note").toBool(), work.text("userdef01"));
    platform::dbf::Cursor &customer = session.area(QStringLiteral("customer"));
    const bool append = session.var(QStringLiteral("_addbiblio")).toInt() == 1;
    customer.replace("biblio", (append ? customer.text("biblio") : QString()) + entry + QStringLiteral("\r\n\n"));
    common::status(append ? QStringLiteral("Bibliography entry added to the end of the bibliography")
                          : QStringLiteral("Bibliography entry added to the bibliography"),
                   500);
    session.setVar(QStringLiteral("_addbiblio"), 1);
}

void clearBibliography(store::Session &session)
{
    session.area(QStringLiteral("customer")).replace("biblio", QString());
}

} // namespace workspace::reportpages
