#pragma once
// The pictures of research objects and search results: stored paths may
// come from another installation, so a path is shown or opened only when it
// names a picture file that is there.

#include "store/session.h"

#include <QString>

class QWidget;

namespace research::forms {

// The file a stored path names, found without regard to case; empty when
// the path is empty or no file is there.
QString existingPicture(const QString &stored);

// A click on a picture: the viewer `showpict` on the file, or, when there is
// no file to show, "No image to view" for the working appraiser.
void viewPicture(store::Session &session, const QString &stored, QWidget *from);
// The same with the viewer of the search windows, `showpict_research`.
void viewResultPicture(store::Session &session, const QString &stored, QWidget *from);

} // namespace research::forms
