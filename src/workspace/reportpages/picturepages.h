#pragma once
// The rules of the two pages over the appraisal's own pictures: the "More
// Images" tab (`appraisalimages`, its picture in `_ap`) and the "Addendum
// Images" sub-page (`addendumimages`, in `_adp`). They differ only in what an
// empty row shows, how long the last-row notice stays, and the messages'
// wording, all held by the page's kind.

#include "store/session.h"

#include <QString>

namespace workspace::reportpages {

struct PicturePageKind {
    QString alias;       // the table
    QString variable;    // the public variable the picture box shows
    bool placeholder;    // an empty row shows "dropimagehere.jpg" (More Images)
    int lastNoticeMs;    // "You are on the last image..."
};
const PicturePageKind &moreImagesPage();
const PicturePageKind &addendumImagesPage();

// What the picture box shows for the current row (the missing-file check):
// the placeholder or nothing for a row without a path, the file, or the
// warning in place of a file that cannot be found. Sets the page's variable.
enum class PictureState { Placeholder, Empty, Shown, Missing };
struct PictureShown {
    PictureState state = PictureState::Empty;
    QString file; // the file the box shows, found without regard to letter case
};
PictureShown showCurrentPicture(store::Session &session, const PicturePageKind &kind);

// Moving, with the notices at the ends: "Previous" on the first row stays
// there ("You are on the first image", 1 second); "Next" on the last row, or
// with none current, goes to the last ("You are on the last image...").
void firstPicture(store::Session &session, const PicturePageKind &kind);
void lastPicture(store::Session &session, const PicturePageKind &kind);
void previousPicture(store::Session &session, const PicturePageKind &kind);
void nextPicture(store::Session &session, const PicturePageKind &kind);

// "Add New" once the picture dialog returned `chosen` for the row appended
// before it: a file goes into the row; a cancelled dialog takes the row out
// again ("Image Add Cancelled...." for a second) and the first row becomes
// current. True when the row holds a picture.
bool addChosenPicture(store::Session &session, const PicturePageKind &kind, const QString &chosen);

// "Edit Picture": "No image to edit....." for a row without a path, else the
// file to the outside editor and the page's variable read again.
void editPictureOutside(store::Session &session, const PicturePageKind &kind);
// A click on the picture: "Sorry <name>, There is no image to preview..." for
// a row without a path. True when the viewer should open.
bool mayViewPicture(store::Session &session, const PicturePageKind &kind);
// "Clear Link": the row's link cleared, "Object Link Removed" for 2 seconds.
void clearLink(store::Session &session, const PicturePageKind &kind);
// Rotating the current row's picture (its kind kept, through a new file).
bool rotateCurrentPicture(store::Session &session, const PicturePageKind &kind);

// "Delete All" after its confirmation: in single-user use the deleted rows
// are packed out of the table for good; in shared use they stay marked.
void packAfterDeleteAll(store::Session &session, const PicturePageKind &kind);

// "Preview Images Report": "No Images to Print" when every row is deleted.
// True when the report's window should open.
bool mayPreviewImages(store::Session &session);

} // namespace workspace::reportpages
