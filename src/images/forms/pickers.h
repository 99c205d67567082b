#pragma once
// The picture pickers of every picture slot: each shows the picture dialog
// (a file dialog with a preview, its file-name box labelled for the slot and
// its button "Attach") in the appraisal's picture folder, asks before it
// takes a picture wider than 1024 pixels where the slot asks, and writes the
// chosen full path into the slot's field of the current row. The picture
// file itself is never copied or moved. A cancelled dialog, or a Cancel to
// the size question, leaves the field as it was; the program's current
// folder is the same afterwards as before.

#include "store/rows.h"

#include <QString>

#include <functional>

class QWidget;

namespace images::forms {

// The picture dialog: opens in `folder` with `label` on its file-name box and
// returns the chosen path, or empty text when the user cancelled. Tests
// install their own chooser; an empty one puts the dialog back. Returns the
// chooser it replaces.
using PictureChooser = std::function<QString(QWidget *parent, const QString &folder, const QString &label)>;
PictureChooser setPictureChooser(PictureChooser chooser);
// The picture dialog (or the chooser a test installed) for a picture that is
// no slot's, such as the practice's signature: the chosen path, or empty text.
QString choosePicture(QWidget *parent, const QString &folder, const QString &label);
// The same with the dialog's open button named `button` instead of "Attach".
QString choosePicture(QWidget *parent, const QString &folder, const QString &label, const QString &button);

// `add_pict` (slot 1) to `add_pict6` (slot 6): `object.image1` to
// `object.image6` of the current object, then `stoimage`. True when a path
// was written.
bool add_pict(store::Rows &rows, int slot, QWidget *parent = nullptr);
// `add_pictco1`: `comparable.image` of the current comparable. The caller
// shows the trimmed path itself.
bool add_pictco1(store::Rows &rows, QWidget *parent = nullptr);
// `add_pict_appr`: `appraiserinfo.image` of the current appraiser (the size
// question is always asked), then `stoimageapppict`.
bool add_pict_appr(store::Rows &rows, QWidget *parent = nullptr);

// `add_pict_archive` (slot 1) ... `add_pict3_archive`: `objectarchive.image1`
// to `image3` of the research database's current row (the size question is
// always asked), then `stoimage_archive`. Nothing happens while the research
// database is not open.
bool add_pict_archive(store::Rows &rows, int slot, QWidget *parent = nullptr);

} // namespace images::forms
