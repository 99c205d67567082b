#pragma once
// A laid-out page: what to draw where, in layout units. The engine makes
// pages; the counting pass drops them, the PDF writer paints each as it comes,
// the preview and the printer keep them. Pictures are kept as paths, so a page
// holds no pixels and a long preview costs little memory.

#include "platform/report/layout.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace platform::report {

// Layout units: 1/1200 inch, fine enough that fonts can be given whole pixel
// sizes and still keep the point size a layout asks for. Every measurement of
// the engine is made in these units, never in a device's pixels, so the
// counting pass and every output break lines and pages the same way.
inline constexpr double kUnitsPerInch = 1200;
inline constexpr double kUnitsPerPoint = kUnitsPerInch / 72;
inline double fromPoints(double points) { return points * kUnitsPerPoint; }

struct DrawOp {
    enum Kind { Text, Picture, Line, Box };
    Kind kind = Text;
    QRectF rect;   // text: the line's box; line: from the top left to the bottom right corner
    QString text;  // text: the line; picture: the file
    QFont font;
    double ascent = 0; // text: baseline below the box's top
    QColor color;
    QColor fill;
    double pen = 0;    // units
    Scaling scaling = Scaling::Fit;
    // Pictures: the layout and item that print it and its path expression, for
    // the error log when it cannot be printed; `problem` says why when the
    // layout already knows (its path expression did not give a text).
    QString layout, item, statement, problem;
    // Pictures of a rich text: the picture itself, drawn stretched to `rect`.
    QImage image;
};

struct Page {
    QSizeF size;        // units, as printed
    bool landscape = false;
    int number = 0;     // the page number the listener gave it
    std::vector<DrawOp> ops;
};

} // namespace platform::report
