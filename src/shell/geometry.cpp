#include "shell/geometry.h"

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
