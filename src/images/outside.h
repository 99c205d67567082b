#pragma once
// The outside editor: a linked file handed to the program the desktop
// associates with its kind, for the user to edit or view there. The program
// runs on its own; nothing here waits for it or learns when it ends.

#include "store/session.h"

#include <QString>
#include <QStringList>

namespace images {

// The kinds a picture slot may hand over (what the pictures' dialog and
// boxes take), and the sample printouts of the report-format preview.
QStringList pictureKinds();
QStringList documentKinds();

// `imageedit`: `path` goes to the desktop when it is a regular file whose
// kind (its extension, any letter case) is one of `kinds`; a file of another
// kind, and one the desktop cannot open, is reported. A missing file is
// ignored without a message, as its callers test for it first. True when the
// desktop took it.
bool imageedit(const QString &path, const QStringList &kinds);

// `imageedit1` ... `imageedit6`: picture `slot` of the current object;
// "Cannot find this image file on your computer, re-add the image..." (title
// "Cannot find image") when its file is missing.
bool imageeditSlot(store::Session &session, int slot);
// `imageeditap`, `imageeditad`, `imageedit9`: the current More Images row's,
// the current addendum picture's and the company banner's picture.
bool imageeditap(store::Session &session);
bool imageeditad(store::Session &session);
bool imageedit9(store::Session &session);

} // namespace images
