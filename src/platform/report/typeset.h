#pragma once
// Fonts and line breaking in layout units. A font is asked for by its face;
// where the machine lacks it, Debian's metric-compatible families stand in for
// the faces Windows layouts name (Arial, Times New Roman, Calibri, Cambria), so
// a text breaks where it would on the machine that made it, and any other
// missing face prints in one default face.

#include "platform/report/layout.h"

#include <QFont>
#include <QString>

#include <vector>

namespace platform::report {

// The font of `spec` sized in layout units, with hinting off so its advances
// are the same on every device, in the face printedFace() gives.
QFont reportFont(const FontSpec &spec);

// The installed face that prints for `face`: the face itself when the
// machine has it; else its metric-compatible stand-in (Arial: Liberation
// Sans, Times New Roman: Liberation Serif, Courier New: Liberation Mono,
// Calibri: Carlito, Cambria: Caladea, Century Schoolbook: C059) when that is
// installed; else one default face, Liberation Sans, or the system's general
// face without it. Never a face chosen by chance that may lack the glyphs.
QString printedFace(const QString &face);

struct TextLine {
    QString text;
    double x = 0;     // from the box's left edge, after alignment
    double width = 0;
};

struct TextBlock {
    std::vector<TextLine> lines;
    double lineHeight = 0;
    double ascent = 0;
    double height() const { return lineHeight * double(lines.size()); }
};

// Breaks `text` into lines of at most `width` units: at the line breaks it
// holds (CR, LF or both), then between words, and inside a word that is
// longer than a line. Trailing blanks of each line are dropped.
TextBlock typeset(const QString &text, const QFont &font, double width, Align align);

} // namespace platform::report
