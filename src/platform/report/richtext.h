#pragma once
// The rich-text item: an RTF text (a title page, a cover letter) laid out in
// layout units, line by line, so the engine can flow it over pages as it
// flows a stretching text. Fonts keep their point sizes, paragraphs their
// alignment, runs their colours and styles, pictures their goal sizes.

#include "platform/report/document.h"
#include "platform/report/layout.h"

#include <QString>

#include <functional>
#include <vector>

namespace platform::report {

struct RichLine {
    double top = 0, height = 0; // from the item's top, units
    std::vector<DrawOp> ops;    // x from the item's left edge, y from the item's top
    bool pageBefore = false;    // the first line of a paragraph that starts a new page
};

struct RichText {
    std::vector<RichLine> lines;
    double height = 0;
    QString problem; // the RTF broke off or went past a limit: what was read is laid out
};

// How far the layout of a long text has come, in percent, told a few dozen
// times on the way; a text of a page or two tells nothing.
using RichTextProgress = std::function<void(int percent)>;

// Lays `value` out `width` units wide. A value that is not RTF prints as
// plain text; `font` and `color` are what a run without its own takes.
RichText layoutRichText(const QString &value, const FontSpec &font, const QColor &color, double width,
                        const RichTextProgress &progress = {});

} // namespace platform::report
