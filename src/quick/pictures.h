#pragma once
// The three picture slots of a quick appraisal: `mpict1` to `mpict3` hold
// full paths (the files are never copied), `_qp1` to `_qp3` what the boxes
// show. The rules of what a slot takes and shows are the objects page's
// (images/pictures.h); only the fields differ.

#include "images/pictures.h"
#include "store/rows.h"

#include <QString>
#include <QStringList>

namespace quick {

// `mpict1` ... `mpict3`.
std::string pictureField(int slot);

// `qstoimage`: `_qp1` to `_qp3` from the trimmed paths of the current row.
void qstoimage(store::Session &session);
// The slot display rule, with `_qpN` set to "dropimagehere.jpg" for an empty slot.
workspace::objects::PictureDisplay showQuickSlot(store::Session &session, int slot);

// The folder a slot's picker opens in: the folder of the slot's picture when
// it exists, else the user's Pictures folder.
QString pickerFolder(store::Session &session, int slot);

// A picker's answer (empty: cancelled, "Image Add Cancelled...." for a
// second). A file that is no readable picture is refused with a message; one
// wider than 1024 pixels asks first. True when the path was written.
bool storeQuickPick(store::Rows &rows, int slot, const QString &chosen);
// A drop on a slot's box: its first file when it is one of the droppable
// kinds, readable, and narrow enough or confirmed. Others change nothing.
bool dropQuickPicture(store::Rows &rows, int slot, const QStringList &files);
// "Delete Picture N": the path emptied; the file stays.
bool deleteQuickPicture(store::Rows &rows, int slot);
// The swap buttons: trimmed paths written back crosswise.
bool swapQuickPictures(store::Rows &rows, int a, int b);
// The rotate button: a quarter turn clockwise, written back in the kind the
// file's name says, through a new file and a rename.
bool rotateQuickPicture(store::Rows &rows, int slot);

// A click on a box: the file to view, or empty after "No image to view"
// (an empty slot). A missing file shows nothing.
QString pictureToView(store::Session &session, int slot);

} // namespace quick
