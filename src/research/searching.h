#pragma once
// The criteria search of one search window: over the open appraisal's
// objects (`objectsearch`) or over the research database (`objectarchivesearch`).
// It holds the window's field list, runs each search into the result table
// `results` (a scratch table in the session under that alias, every column of
// the searched table, by `app_id`, ties in the searched table's order), keeps
// the statement text, logs every search and hands the chosen result back to
// the window's caller.

#include "research/criteria.h"
#include "research/fieldlist.h"
#include "store/session.h"

#include <array>
#include <memory>
#include <vector>

namespace research {

enum class Searched {
    Objects,  // the open appraisal's `object` table
    Research, // the research table `objectarchive`
};

// The alias of the result table.
inline const char *kResults = "results";

class CriteriaSearch {
public:
    // What a window does as it opens: the field list from the open
    // appraisal's captions (read from its folder for the research search,
    // whose window runs with the appraisal's tables closed), the search log
    // opened, and the searched table on its first row.
    CriteriaSearch(store::Session &session, Searched searched);
    // Closes the result table; the search log stays open (opened again when
    // something closed it meanwhile).
    ~CriteriaSearch();
    CriteriaSearch(const CriteriaSearch &) = delete;
    CriteriaSearch &operator=(const CriteriaSearch &) = delete;

    Searched searched() const { return searched_; }
    // "object" or "objectarchive".
    QString table() const;
    const std::vector<FieldEntry> &fields() const { return fields_; }

    // One search: the log row begun, the query run into `results` (replacing
    // the last one), `_sql` and the case label set, the log row completed with
    // the type letters of criteria rows 1 to 3. Returns the rows found.
    uint32_t run(const Search &search, const std::array<QChar, 3> &letters);
    bool hasResults() const;
    const QString &sql() const { return sql_; }
    const QString &caseLabel() const { return case_; }

    // "Start Over": the result table closed, the statement text emptied.
    void startOver();

    // What "Close" hands back, from the current row of `results`: the object
    // search leaves its `serialno` in `_sn` (0 without results); the research
    // search leaves `cappserial` in `_sn` (empty text without results) and,
    // since two objects can share that key ("Smith1" + 23 and "Smith" + 123),
    // the object's own pair in `_snapp` (its appraisal) and `_snserial`.
    void handBack();

private:
    store::Session &session_;
    Searched searched_;
    std::vector<FieldEntry> fields_;
    QString sql_;
    QString case_;
};

// Finds the research row the research search handed back, by the pair when
// it is there, else by the key; false (the cursor on its first row) when
// none matches. Releases `_sn`, `_snapp` and `_snserial`.
bool locateHandedBack(store::Session &session, platform::dbf::Cursor &objectarchive);

} // namespace research
