#pragma once
// The artist/maker library (`makerlib`) and the appraisal's own entries
// (`maker`): the windows' notices and what their picture area shows.

#include "libraries/recordbook.h"
#include "store/places.h"
#include "store/session.h"

#include <QString>
#include <QStringList>

namespace libraries {

// `maker_library` over `makerlib` in `term` order; "Delete" goes back to
// the first entry whatever the answer.
BookSpec makerLibraryBook();
// `makermaint` over the appraisal's `maker` in `term` order; a new entry
// is marked manual.
BookSpec makerEntryBook();

// What the picture area of the current entry shows (`refreshimages`).
struct MakerPicture {
    enum class Show { Placeholder, Picture, Missing };
    Show show = Show::Placeholder;
    QString path; // `_m1`: the trimmed path, or the placeholder's name
};
MakerPicture makerPicture(const QString &image);

// The file a drop on the picture box adds: the first of the files when its
// extension (any letter case) is png, gif, jpg, bmp or tif, else empty text.
QString droppedPicture(const QStringList &files);

// The folder the picture dialog opens in: the practice's maker picture
// folder (`company.m_img_loc`, trimmed) when it names one that exists, else
// the user's Pictures folder.
QString makerPictureFolder(store::Session &session, const store::Places &places);

// `makermaint`'s "Add to Library": a library entry with the name, dates,
// biography and picture as they stand.
void addMakerToLibrary(store::Session &session);

// "Sorry <_appraisername>, There is no image to preview.  Add an image first."
QString noImageText(const store::Session &session);

} // namespace libraries
