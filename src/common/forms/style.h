#pragma once
// The program's look on top of the desktop's style: a disabled button's
// picture is drawn faded as well as grey, so a button that cannot be used
// looks it even when its picture is already grey.

class QApplication;

namespace common::forms {

void installProgramStyle(QApplication &app);

} // namespace common::forms
