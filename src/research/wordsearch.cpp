#include "research/wordsearch.h"

#include <algorithm>

namespace research {

using platform::dbf::Table;

const std::vector<std::string> &wordSearchFields()
{
    static const std::vector<std::string> fields = [] {
        std::vector<std::string> f = {"descriptio", "type",      "material", "measure", "inscript",
                                      "features",   "title",     "subject",  "date",    "maker",
                                      "condition",  "provenance"};
        for (int i = 1; i <= 8; ++i)
            f.push_back("flex" + std::to_string(i));
        return f;
    }();
    return fields;
}

std::vector<uint32_t> wordSearch(platform::dbf::Cursor &objectarchive, const QString &typed)
{
    const QString text = typed.trimmed();
    std::vector<uint32_t> found;
    if (text.isEmpty())
        return found;
    Table &t = objectarchive.table();
    std::vector<int> fields;
    for (const std::string &f : wordSearchFields())
        if (const int i = t.structure().indexOf(f); i >= 0)
            fields.push_back(i);
    const int app = t.fieldIndex("app_id");
    for (uint32_t r = 1, n = t.recordCount(); r <= n; ++r) {
        if (t.isDeleted(r))
            continue;
        for (int f : fields)
            if (t.value(r, f).toString().contains(text, Qt::CaseInsensitive)) {
                found.push_back(r);
                break;
            }
    }
    std::stable_sort(found.begin(), found.end(), [&](uint32_t a, uint32_t b) {
        return t.value(a, app).toString().trimmed().compare(t.value(b, app).toString().trimmed(), Qt::CaseInsensitive) < 0;
    });
    return found;
}

} // namespace research
