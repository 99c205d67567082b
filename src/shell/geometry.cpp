#include "shell/geometry.h"

#include <algorithm>

namespace shell {

WindowPlacement restoredPlacement(const WindowPlacement &stored, bool multi)
{
    WindowPlacement p = stored;
    // A maximised window keeps a usable normal size too, for when it is restored.
    p.state = multi || stored.state == WindowState::Maximised ? WindowState::Maximised : WindowState::Normal;
    if (p.left < 0)
        p.left = 1;
    if (p.top < 0)
        p.top = 1;
    if (p.width < 1021)
        p.width = 1022;
    if (p.height < 650)
        p.height = 651;
    return p;
}

WindowPlacement onAvailableScreen(const WindowPlacement &placement, const QList<QRect> &available,
                                  const QRect &primary)
{
    constexpr int kStrip = 32;   // the height of a title strip
    constexpr int kGrip = 100;   // how much of it must show to be taken hold of
    const QRect strip(placement.left, placement.top, placement.width, kStrip);
    for (const QRect &area : available) {
        const QRect shown = strip.intersected(area);
        if (shown.height() >= kStrip && shown.width() >= std::min(placement.width, kGrip))
            return placement;
    }
    WindowPlacement p = placement;
    p.left = primary.left() + std::max(0, (primary.width() - p.width) / 2);
    p.top = primary.top() + std::max(0, (primary.height() - p.height) / 2);
    return p;
}

WindowPlacement storedPlacement(const platform::dbf::Cursor &company)
{
    WindowPlacement p;
    const int64_t state = company.value("wstate").toInt();
    p.state = state == 2 ? WindowState::Maximised : state == 1 ? WindowState::Minimised : WindowState::Normal;
    p.left = int(company.value("wleft").toInt());
    p.top = int(company.value("wtop").toInt());
    p.width = int(company.value("wwidth").toInt());
    p.height = int(company.value("wheight").toInt());
    return p;
}

void storePlacement(platform::dbf::Cursor &company, const WindowPlacement &p)
{
    company.replace({{"wstate", int(p.state)},
                     {"wleft", p.left},
                     {"wtop", p.top},
                     {"wwidth", p.width},
                     {"wheight", p.height}});
}

} // namespace shell
