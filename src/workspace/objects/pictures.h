#pragma once
// Picture 1 of the object information tab: what a drop may bring, what the
// box shows, and the tools that change the picture (delete, rotate).

#include "store/session.h"

#include <QString>
#include <QStringList>

namespace workspace::objects {

// The placeholder an empty slot shows.
inline const char *kDropPicture = "dropimagehere.jpg";

// The picture kinds a box takes from a drop: png, gif, jpg, bmp, tif in any
// letter case.
bool isDroppablePicture(const QString &path);
// A drop of files on picture box `slot`: the first file, when it is one of
// those kinds, becomes the slot's picture (its path, never a copy); any
// other drop changes nothing. Returns whether the picture was taken.
bool dropPicture(store::Session &session, int slot, const QStringList &files);

// What picture box 1 shows for the current object.
struct PictureDisplay {
    QString file; // the file the box shows; empty when hidden
    bool placeholder = false;
    bool missing = false; // a path is stored but its file cannot be found: the notice shows
};
PictureDisplay pictureDisplay(store::Session &session, int slot, const QString &placeholderFolder);

// `cmdDeletePict`: the slot's path is emptied without asking; the file stays.
void deletePicture(store::Session &session, int slot);

// The rotate button: the picture is turned a quarter turn clockwise and
// written back under its own name in the kind its name says, through a new
// file and a rename. "No image file attached to rotate" for an empty slot,
// "Image file to rotate not found" for a missing file (title "No image",
// closing after 3 seconds). Returns whether the file was rotated.
bool rotatePicture(store::Session &session, int slot);

} // namespace workspace::objects
