#pragma once
// The appraisal's own pictures: the rows of `appraisalimages` (the "More
// Images" tab) and `addendumimages` (the addendum pictures), each a path
// where the file lies, a caption and an optional link to one object. The
// link rules, the ordering by link, the deletes and the bulk load serve both
// tables; a row's file is never copied, moved or deleted here.

#include "store/session.h"

#include <QString>
#include <QStringList>

namespace images {

inline const char *kMoreImages = "appraisalimages";
inline const char *kAddendumImages = "addendumimages";

// Linking the current row of `alias` to the current object: `obj_link` :=
// its `id`, `obj_linksn` := its `serialno`, and under own numbering also
// `obj_link_o` := its `id_own` (otherwise `obj_link_o` is left as it was).
// False when there is no current row or no current object.
bool linkPicture(store::Session &session, const QString &alias);
// Clearing the link of the current row: `obj_link_o` blank, `obj_link` and
// `obj_linksn` null.
bool clearPictureLink(store::Session &session, const QString &alias);
// What a row shows as its linked object: the own number under own
// numbering, else the automatic one; "Not Linked" when there is none (a
// null link, or the 0 of a row written without one).
QString linkText(store::Session &session, const QString &alias, uint32_t recno);
inline const char *kNotLinked = "Not Linked";
// Orders the table by its link (`obj_link_o` under own numbering, else `obj_link`).
void orderByLink(store::Session &session, const QString &alias);

// A new row for a picture of the open appraisal, current.
uint32_t appendPicture(store::Session &session, const QString &alias);

// Deleting the current row: marked deleted, the next row current, or the
// new last row when it was the last. False when there was no current row.
bool deletePictureRow(store::Session &session, const QString &alias);
// Deleting every row, all or none: in shared use the table is locked first
// and nothing is deleted while another workstation holds a row ("The images
// are being edited by another user try later...."); a failure part way puts
// the deleted rows back. True when the rows are gone.
bool deleteAllPictures(store::Session &session, const QString &alias);

// The bulk load: the JPEG pictures (".jpg" and ".jpeg" in any letter case)
// of one folder, not its sub-folders, hidden files left out, each named as
// it is on disk, in name order.
QStringList loadablePictures(const QString &folder);
struct BulkLoad {
    int found = 0;   // pictures in the folder
    int added = 0;   // rows appended
    int skipped = 0; // already in the table under the same path
};
// Appends one row per picture of `files` whose path the table does not hold
// yet, then stamps `app_id` on every row with the open appraisal's name.
BulkLoad loadPictures(store::Session &session, const QString &alias, const QStringList &files);

} // namespace images
