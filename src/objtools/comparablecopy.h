#pragma once
// Comparables made from elsewhere: a copy of another comparable, a row of
// the comparables library, or an object of the research database, added to
// the open appraisal's current object. Each takes the next `order` of that
// object's comparables under the table's header lock. The library's and the
// research database's copies also copy the picture file, into the
// appraisal's picture folder, under a name no file there has yet.

#include "platform/dbf/cursor.h"
#include "platform/dbf/value.h"
#include "store/session.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace objtools {

// The largest `order` among the live comparables of `serial`, plus 1 (1 for
// the first).
int64_t nextComparableOrder(platform::dbf::Table &comparable, int64_t serial);

// Appends a comparable of the current object of `object`: `values` with the
// object's `serialno`, `id` and `id_own` and the next order; the new row
// becomes current. Returns it, or 0 (nothing written) without a current object.
uint32_t appendComparable(store::Session &session, std::vector<std::pair<std::string, platform::dbf::Value>> values);

// What a copied comparable holds.
struct ComparableCopy {
    QString name;
    QString desc;
    QString valuetype;
    QString image;
    platform::dbf::Decimal value = platform::dbf::Decimal::currency(0);
    platform::dbf::Date date;
    bool print = false;
};

// A comparable of the current object with the copy's content (`app_id` left
// empty; the picture path as it is). Returns the new row (0: no current object).
uint32_t copyComparable(store::Session &session, const ComparableCopy &copy);

// The fields of the research database's current object that a copy takes.
struct ResearchObject {
    QString type;       // the first descriptive field
    QString descriptio; // the description
    QString nvalue1;    // the name of the first valuation of its appraisal
    platform::dbf::Decimal value = platform::dbf::Decimal::currency(0);
    QString image1;     // the first picture's path
};
// Reads them from the current row of a cursor laid out as `objectarchive`.
ResearchObject researchObject(platform::dbf::Cursor &objectarchive);
// The comparable a research object makes: the type cut to 30 characters as
// the name, the valuation's name cut to 20 as the value type, no date,
// printed.
ComparableCopy comparableFromResearch(const ResearchObject &object);

// The folder copied pictures go to: `preferences.img_loc`, trimmed, or the
// user's Pictures folder (`_picturesfolder`) when that is empty.
QString pictureTarget(store::Session &session);

// A name of eight letters and digits from the clock, with `extension`
// (without its dot), that no file in `folder` has (letter case ignored) and
// that this program has not handed out before.
QString newPictureName(const QString &folder, const QString &extension);

struct PictureCopied {
    uint32_t row = 0;  // the new comparable; 0 when nothing was added
    QString image;     // the path it keeps
    bool copyFailed = false; // the picture exists but could not be copied: the row keeps its path
};

// The copy of the library and of the research database: the picture file,
// when it exists, copied into pictureTarget() under newPictureName(), and a
// comparable of the current object holding the copy's path; a picture that
// does not exist leaves the row with the path it had. A picture that cannot
// be copied leaves no file behind and the row with the original's path. When
// the row cannot be added, the copied picture goes again.
PictureCopied copyWithPicture(store::Session &session, ComparableCopy copy);

} // namespace objtools
