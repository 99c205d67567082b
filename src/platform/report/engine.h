#pragma once
// The banded layout engine: lays one layout out over its cursor into pages.
// The listener drives it; it knows nothing of outputs. Whatever the output,
// the engine makes the same pages, so the counting pass and the output pass
// agree on every page break.

#include "platform/report/document.h"
#include "platform/report/layout.h"
#include "platform/report/workareas.h"

#include <QSizeF>

#include <functional>
#include <memory>


namespace platform::report {

class Callbacks;

// Page numbers of one pass: `current` is the page being laid out (after a run,
// the last one laid out); `total` counts every page of the pass.
struct PageCounter {
    int current = 0;
    int total = 0;
};

class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void page(Page &&page) = 0;
};

// A layout with its expressions compiled against the session: every name
// checked, so running it cannot meet an unknown one.
class BoundLayout;

// Compiles every expression of `layout`. Throws LayoutError naming the layout
// and the item for a syntax error or a name that is not a column, variable,
// registered routine or built-in function, and for a cursor or tag that is not
// open.
std::shared_ptr<BoundLayout> bindLayout(std::shared_ptr<const LayoutDef> layout, WorkAreas &areas,
                                        const Callbacks &callbacks);

struct LayoutRunOptions {
    bool resetPageNumber = true; // page numbers start again at 1 (no NORESET)
    int labelsUsed = 0;          // label layouts: positions of the first sheet already used
    QSizeF paper;                // points, either way round; empty: Letter
    // Told while a long rich text is laid out, how far it has come in percent.
    std::function<void(int percent)> progress;
};

// Lays the layout out from the first row of its cursor (in the cursor's order
// and filter) to the last, handing each finished page to `sink`. The cursor
// and the child cursors are left where they were. Throws LayoutError naming
// the layout and the item when an expression fails.
void layOut(BoundLayout &layout, PageCounter &pages, PageSink &sink, const LayoutRunOptions &options);

} // namespace platform::report
