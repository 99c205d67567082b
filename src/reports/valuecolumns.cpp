#include "reports/valuecolumns.h"

#include "binding/captions.h"
#include "reports/reportsettings.h"

namespace reports {

std::vector<ValuationColumn> usedValuations(store::Session &session)
{
    std::vector<ValuationColumn> used;
    const platform::dbf::Cursor *prefs = session.find(QStringLiteral("preferences"));
    if (!prefs || !prefs->atRow())
        return used;
    for (int n = 0; n < workspace::frame::kValuations; ++n) {
        if (!prefs->value(workspace::frame::valuationField("use_val", n)).toBool())
            continue;
        QString caption = workspace::frame::valuationCaption(session, n);
        caption.chop(1); // the screens' colon
        caption = caption.trimmed();
        // An unnamed valuation is still told apart from the others.
        if (caption.isEmpty())
            caption = n == 0 ? QStringLiteral("Value") : QStringLiteral("Value %1").arg(n + 1);
        used.push_back({n, caption});
    }
    return used;
}

void valuecolumns(store::Session &session)
{
    const std::vector<ValuationColumn> used = printsValues(session) ? usedValuations(session) : std::vector<ValuationColumn>();
    const int first = kValueColumns - int(used.size()) + 1;
    session.setVar(QStringLiteral("_valcols"), int(used.size()));
    for (int k = 1; k <= kValueColumns; ++k) {
        const bool shown = k >= first;
        session.setVar(QStringLiteral("_valcol%1").arg(k), shown ? used[size_t(k - first)].valuation + 1 : 0);
        session.setVar(QStringLiteral("_valcap%1").arg(k), shown ? used[size_t(k - first)].caption : QString());
    }
}

void releaseValueColumns(store::Session &session)
{
    session.releaseVar(QStringLiteral("_valcols"));
    for (int k = 1; k <= kValueColumns; ++k) {
        session.releaseVar(QStringLiteral("_valcol%1").arg(k));
        session.releaseVar(QStringLiteral("_valcap%1").arg(k));
    }
}

} // namespace reports
