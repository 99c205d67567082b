#pragma once
// The main window's saved size and position: read from `company` at start
// with the clamps that keep a window usable, written back at a single-user
// shutdown.

#include "platform/dbf/cursor.h"

#include <QList>
#include <QRect>

namespace shell {

enum class WindowState { Normal = 0, Minimised = 1, Maximised = 2 };

struct WindowPlacement {
    WindowState state = WindowState::Normal;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowPlacement &) const = default;
};

// The placement start-up gives the main window. Multi-user: always
// maximised. Single-user: maximised when the stored state is 2, else normal
// (a minimised window comes back normal); a negative left or top becomes 1,
// a width below 1021 becomes 1022 and a height below 650 becomes 651. A
// maximised window's normal size and place follow the same clamps, so
// restoring it gives a usable window.
WindowPlacement restoredPlacement(const WindowPlacement &stored, bool multi);

// A placement made on another screen (one unplugged since, or a larger one)
// can leave the window where its title strip cannot be reached. Unless the
// strip lies on one of the `available` screen areas, wide enough to be
// grabbed, the window keeps its size and is centred on `primary` (its
// top-left corner on the area when it is larger).
WindowPlacement onAvailableScreen(const WindowPlacement &placement, const QList<QRect> &available,
                                  const QRect &primary);

// `wstate`, `wleft`, `wtop`, `wwidth`, `wheight` of the current `company` row.
WindowPlacement storedPlacement(const platform::dbf::Cursor &company);
void storePlacement(platform::dbf::Cursor &company, const WindowPlacement &placement);

} // namespace shell
