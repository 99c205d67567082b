#pragma once
// The objects the research benchmarks gather and search: appraisals of
// objects with every descriptive text filled the way appraisers write them,
// values, dates and the first picture's path, so a search reads what it
// would read in a real practice.

#include "platform/dbf/value.h"

#include <QDate>
#include <QString>

#include <string>
#include <utility>
#include <vector>

namespace researchbench {

using Row = std::vector<std::pair<std::string, platform::dbf::Value>>;

// Object `n` (1-based) of the appraisal `app`: its numbers, texts and amounts.
inline Row objectRow(const QString &app, int n)
{
    static const char *types[] = {"Silver tray", "Oak chest of drawers", "Sterling silver teapot", "Walnut table",
                                  "Silver plate basket", "Mahogany bureau", "Porcelain vase", "Oil on canvas"};
    static const char *makers[] = {"Gorham", "Tiffany & Co.", "Duncan Phyfe", "Meissen", "Unknown", "Chippendale"};
    static const char *categories[] = {"Furniture", "Silver", "Glass", "Paintings", "Porcelain"};
    const QString text = QStringLiteral("Figured satinwood, the top with a crossbanded edge above a frieze drawer, "
                                        "raised on turned legs, number %1. ")
                             .arg(n);
    Row row = {{"id", n},
               {"serialno", n},
               {"id_own", QStringLiteral("%1-%2").arg(app.left(8)).arg(n)},
               {"app_id", app},
               {"category", categories[n % 5]},
               {"subcat", QStringLiteral("Sub %1").arg(n % 7)},
               {"type", QStringLiteral("%1 %2").arg(types[n % 8]).arg(n)},
               {"maker", makers[n % 6]},
               {"value", platform::dbf::Decimal::currency(int64_t(n % 997) * 1250000)},
               {"val1", platform::dbf::Decimal::currency(int64_t(n % 311) * 10000)},
               {"acq_date", platform::dbf::Date::fromQDate(QDate(2000, 1, 1).addDays(n % 7000))},
               {"image1", QStringLiteral("C:\\Pictures\\%1\\object%2.jpg").arg(app).arg(n)}};
    for (const char *m : {"material", "date", "origin", "inscript", "title", "subject", "descriptio", "features",
                          "provenance", "condition", "measure"})
        row.emplace_back(m, text);
    row.emplace_back("flex1", QStringLiteral("Lot %1").arg(n));
    return row;
}

} // namespace researchbench
