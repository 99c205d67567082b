#pragma once
// The picture viewers: windows of their own that show one picture enlarged,
// scaled to the window with its proportions kept. They are modeless, so
// several may be open while the user goes on working.

#include "store/session.h"

#include <QString>

class QWidget;

namespace images::forms {

// `showpict`: "Show Picture-Click anywhere to close" on the picture at
// `path`; a click anywhere on it closes it. An empty path, or a file that is
// not a readable picture, shows an empty window.
void showpict(const QString &path, QWidget *parent = nullptr);
// `showpict_research`: the same viewer over a search result's picture,
// kept above the other windows.
void showpict_research(const QString &path, QWidget *parent = nullptr);
// `showpictap` and `showpictad`: "Show Picture" on the path `_ap` (a More
// Images row) or `_adp` (an addendum picture) holds; its "Close" button
// (also Esc) closes it.
void showpictap(store::Session &session, QWidget *parent = nullptr);
void showpictad(store::Session &session, QWidget *parent = nullptr);

} // namespace images::forms
