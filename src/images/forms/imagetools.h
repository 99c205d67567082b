#pragma once
// The picture tools by the names the menus and the workspace's buttons call
// them: the pickers (`add_pict` ... `add_pict6`, `add_pictco1`,
// `add_pict_appr`, `add_pict_archive` ... `add_pict3_archive`), the store
// companions, the viewers (`showpict` shows `_imagefile`), the outside editors
// `imageedit1` ... `imageedit6`, `imageeditap`, `imageeditad`, `imageedit9`,
// the caption editors `editcaption1` ... `editcaption6`, and the windows
// `copyimages`, `changeimagespath`, `copyfiles` and `imagelinksall`.

#include "store/rows.h"

class QWidget;

namespace images::forms {

// Dialogs open over the active window, else over `host` (the main window).
void registerImageTools(store::Rows &rows, QWidget *host);

} // namespace images::forms
