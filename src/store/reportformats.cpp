#include "store/reportformats.h"

#include <algorithm>

namespace store {

const std::array<const char *, 13> &descriptiveFieldNames()
{
    static const std::array<const char *, 13> names = {"type",       "material",  "date",     "origin",   "maker",
                                                       "inscript",   "title",     "subject",  "descriptio",
                                                       "features",   "provenance", "condition", "measure"};
    return names;
}

bool ReportFormat::printsEverything() const
{
    return std::all_of(prints.begin(), prints.end(), [](bool p) { return p; });
}

std::optional<ReportFormat> reportFormat(const QString &reportF)
{
    static const QString prefix = QStringLiteral("Use Report Format ");
    const QString f = reportF.trimmed();
    if (!f.startsWith(prefix) || f.size() != prefix.size() + 1)
        return std::nullopt;
    ReportFormat r;
    r.letter = f.back().toLatin1();
    auto only = [&](std::initializer_list<int> fields) {
        for (int i : fields)
            r.prints[size_t(i)] = true;
        return r;
    };
    // Fields by place: 0 type, 1 material, 2 date, 3 origin, 4 maker,
    // 5 inscription, 6 title, 7 subject, 8 description, 9 features,
    // 10 provenance, 11 condition, 12 measurements.
    switch (r.letter) {
    case 'A':
    case 'B':
    case 'C':
    case 'D':
    case 'J': // J and K print every field
    case 'K':
        r.prints.fill(true);
        return r;
    case 'E': return only({8});
    case 'F': return only({1, 4, 6, 12});
    case 'G': return only({6, 8, 10, 11, 12});
    case 'H': return only({0, 8, 10, 11, 12});
    // Format I prints the description as well as these six.
    case 'I': return only({0, 1, 3, 4, 5, 7, 8});
    default: return std::nullopt;
    }
}

} // namespace store
