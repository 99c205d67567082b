#pragma once
// The six picture slots of the current object: what a drop may bring, what a
// box shows, and the tools that change a slot (drop, delete, swap, rotate).
// Every picture box of the workspace (picture 1 of the information tab, the
// pictures tab, the Image Manager) works through these.

#include "store/session.h"

#include <QString>
#include <QStringList>

namespace workspace::objects {

// The placeholder an empty slot shows, by its name.
inline const char *kDropPicture = "dropimagehere.jpg";
// The placeholder's file: the data folder's template folder has it from the
// installation, and an older data folder falls back on the installation's
// own copy. Empty when neither is there (the box then shows nothing).
QString placeholderPicture(const store::Session &session);

// `image1` ... `image6`, `image1c` ... `image6c`.
std::string slotField(int slot);
std::string captionField(int slot);

// The picture kinds a box takes from a drop: png, gif, jpg, bmp, tif in any
// letter case.
bool isDroppablePicture(const QString &path);

// "Warning-Larger than recommended image size": asked before a picture wider
// than 1024 pixels is taken; its height is only shown. True when the picture
// may be taken (narrow enough, or the user said OK). A file whose size cannot
// be read is no picture the report could print: it is refused with a message.
bool takeWidePicture(const QString &path);

// Writes fields of the current object for a picture tool. In multi-user
// mode the write takes the object's record lock for the moment of the write,
// trying a few times, and is refused with "Object is being edited by another
// user try later...." while another workstation edits the object. False when
// nothing was written (refused, or no current object).
bool writePictureFields(store::Session &session, const std::vector<std::pair<std::string, QString>> &fields);
// The pause between the lock's tries, in milliseconds (tests make it 0).
void setLockRetryPause(int ms);

// A drop of files on picture box `slot`: the first file, when it is one of
// the droppable kinds (and, when `askWide`, narrow enough or confirmed),
// becomes the slot's picture (its path, never a copy); any other drop
// changes nothing. Returns whether the picture was taken.
bool dropPicture(store::Session &session, int slot, const QStringList &files, bool askWide = false);

// What a picture box shows for the current object.
struct PictureDisplay {
    QString file; // the file the box shows; empty when hidden
    bool placeholder = false;
    bool missing = false; // a path is stored but its file cannot be found: the notice shows
};
PictureDisplay pictureDisplay(store::Session &session, int slot, const QString &placeholderFile);
// The display rule of a slot with its public path: an empty slot's `_pN`
// becomes the placeholder's name, as the boxes leave it.
PictureDisplay showSlot(store::Session &session, int slot);

// The delete button: the slot's path is emptied without asking; the caption
// and the file stay.
bool deletePicture(store::Session &session, int slot);

// The swap buttons: paths and captions of slots `a` and `b` change places,
// trimmed, whether or not either slot holds a picture.
bool swapPictures(store::Session &session, int a, int b);

// The rotate button: the picture is turned a quarter turn clockwise and
// written back under its own name in the kind its name says, through a new
// file and a rename. "No image file attached to rotate" for an empty slot,
// "Image file to rotate not found" for a missing file (title "No image",
// closing after 3 seconds); a file that is not a readable picture, or one
// that cannot be written back (marked read-only, a folder without write
// rights), is reported and left whole. Returns whether the file was rotated.
bool rotatePicture(store::Session &session, int slot);
// The same for any stored picture path (the appraisal's own pictures). A
// JPEG is written again at the quality it was saved with, so a turn never
// makes the appraiser's photograph softer, and it turns from the way it is
// shown (its orientation mark applied).
bool rotatePictureFile(const QString &storedPath);

// The quality (1 to 100, on the common 0-100 scale of JPEG encoders) a JPEG
// file was saved with, read from its luminance quantization table; 0 when
// the file is no JPEG or holds no such table. Reads only the headers.
int jpegQuality(const QString &path);

} // namespace workspace::objects
