#pragma once
// The comparables library: the comparables of every catalogued appraisal
// (but the sample appraisals), gathered afresh each time the library opens,
// so an appraiser finds a comparable used in an earlier appraisal and copies
// it to an object of the open appraisal.
//
// Other appraisals are read through handles of the library's own, opened
// read-only; the open appraisal's comparables are read from its open table
// by row number. No work area of the session moves, closes or opens.

#include "objtools/comparablecopy.h"
#include "platform/dbf/table.h"
#include "store/session.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace objtools {

// One row of the library (`compall`).
struct LibraryRow {
    int uid = 0;       // numbered from 1 as gathered; names the row within one opening
    QString appraisal; // the appraisal's short name
    int64_t id = 0;
    QString idOwn;
    int64_t serialno = 0;
    QString name;
    QString desc; // changes made in the library stay in the library (and go with a later copy)
    QString valuetype;
    platform::dbf::Decimal value = platform::dbf::Decimal::currency(0);
    platform::dbf::Date date;
    QString image;
};

struct Library {
    // In appraisal-name order; the rows of one appraisal in the order gathered.
    std::vector<LibraryRow> rows;
    // Appraisals whose comparables exist but could not be read (a damaged
    // or locked table); the library holds the others.
    QStringList unreadable;
};

// Names beginning with "Sample", in any letter case, are sample appraisals.
bool isSampleAppraisal(const QString &name);

// Gathers the live comparables of every catalogue row in the catalogue's
// stored order. Rows whose name fails the short-name rules, and appraisals
// without a comparable table, contribute nothing.
Library buildLibrary(store::Session &session);

// The rows (indexes into `rows`) whose description holds `text`, trimmed and
// compared without regard to case, in the order of their object's `id`. An
// empty text finds nothing.
std::vector<int> searchLibrary(const std::vector<LibraryRow> &rows, const QString &text);

// What a copy of a library row holds (printed, the row's picture path).
ComparableCopy libraryCopy(const LibraryRow &row);

// The columns of `compall`, and a scratch table holding `row` alone under
// them: what the layout `onecomparable` prints.
std::vector<platform::dbf::FieldDef> libraryFields();
std::shared_ptr<platform::dbf::Table> libraryRowTable(const LibraryRow &row);

} // namespace objtools
