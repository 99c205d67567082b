#pragma once
// The selected tab of every tab frame of the workspace shows its caption bold
// in blue, RGB(0, 0, 255); the others are black and regular.

#include <QColor>

class QTabWidget;

namespace workspace::forms {

inline const QColor kSelectedTab(0, 0, 255);
// Marks the selected tab now and whenever the selection changes.
void markSelectedTab(QTabWidget *tabs);
// After a tab was enabled or disabled.
void refreshTabMarks(QTabWidget *tabs);

} // namespace workspace::forms
