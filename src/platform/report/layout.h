#pragma once
// A report layout as its file describes it (DESIGN.md gives the file format).
// Geometry is in points (1/72 inch) here, as in the file; the engine turns it
// into its own units. Expressions are kept as text: they are compiled against
// the session when the layout is run, since the cursors and variables they
// name are prepared just before.

#include "common/errors.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace platform::report {

// The file name ending of a layout in the `reports` folder.
inline constexpr const char *kLayoutSuffix = "tvl";

// A layout that cannot be read, or whose expressions name something unknown,
// or that fails while it is laid out. The message names the layout and,
// where there is one, the item.
class LayoutError : public common::Error {
public:
    // Error 15 is what the font rewrite's trap treats as "not a layout".
    static constexpr int kNotALayout = 15;
    explicit LayoutError(const std::string &message, int number = 0) : common::Error(message, number) {}
};

struct FontSpec {
    QString face = QStringLiteral("Arial");
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

enum class ItemKind { Text, Picture, Line, Box, RichText };
enum class Align { Left, Center, Right };
// How a picture fills its frame: cut to the frame at its own size, scaled to
// fit inside keeping its shape, or stretched to the frame.
enum class Scaling { Clip, Fit, Stretch };

struct ItemDef {
    ItemKind kind = ItemKind::Text;
    QString name;      // for messages; "item n" when the file gives none
    QRectF rect;       // in the band, points
    QString expr;      // text: the value; picture: the path; rich text: the RTF text
    QString printWhen; // empty: always
    bool stretch = false;     // text grows downward and may continue on the next page
    // A stretching text whose lines a page break may not leave alone: at a
    // break at least this many stand on each side, its last ones go to the
    // next page with what follows it in the band, and when fewer than this
    // would stay on the page the band starts on the next one. 0: any break.
    int keepLines = 0;
    // Text: a text lower than its box sits at the box's foot, so headings of
    // one line and of two beside each other end on one line.
    bool bottom = false;
    bool repeat = true;       // false: printed only on the first of a row's repeats (child rows)
    // An item that prints nothing (hidden, an empty text, a picture without a
    // path) gives up the part of the band that no printing item covers.
    bool collapse = false;
    FontSpec font;            // text items; rich text: for runs that name no font of their own
    Align align = Align::Left;
    QColor color = Qt::black;
    QColor fill;              // boxes; invalid is no fill
    double pen = 0.5;         // lines and box borders, points; 0 is no border
    Scaling scaling = Scaling::Fit;
};

struct BandDef {
    bool present = false;
    double height = 0; // points
    std::vector<ItemDef> items;
    QString onEntry;   // evaluated once when the band is laid out, for its effect
    QString onExit;    // evaluated once after the band is laid out
    bool newPage = false; // detail and group headers: every one starts a page
    // Body bands: one that fits on a page is never split; it starts the next page instead.
    bool keepTogether = false;
    // Group footers: never the only thing of their group on a page; the band
    // before goes on to the next page with it, when it can be laid out again.
    bool keepWithPrevious = false;
    // Detail band: evaluated once per row of the layout's cursor, on its first
    // band, however often child rows repeat it.
    QString onRowEntry;
    // Group headers: printed again at the top of every page the group continues on.
    bool repeatOnNewPage = false;
    // Detail band and group headers: a band of its own, printed below the page
    // header at the top of each further page the band (a detail band that
    // splits) or the header's group goes on to, so such a page says whose it is.
    std::shared_ptr<const BandDef> continued;
};

struct GroupDef {
    QString key; // a break comes when its value changes
    BandDef header;
    BandDef footer;
};

// A one-to-many relation: for each row of the layout's cursor the child rows
// whose `tag` key equals `key` (evaluated on the parent row) are walked, and
// children of several relations advance side by side.
struct ChildDef {
    QString cursor;
    QString tag;
    QString key;
};

// A report variable: a running sum or count over the rows of the layout's
// cursor, started again at each page, each break of a group, or only once.
struct VariableDef {
    enum class Calc { Sum, Count };
    enum class Reset { Report, Page, Group };
    QString name;
    Calc calc = Calc::Sum;
    QString expr;   // Sum: the value added for each row
    Reset reset = Reset::Report;
    int group = 0;  // Reset::Group: the group's index, outermost 0; inner groups start again with it
};

struct LabelDef {
    int columns = 1;
    int rows = 1;
    double width = 0, height = 0;           // one label
    double columnPitch = 0, rowPitch = 0;   // from one label's corner to the next
    double left = 0, top = 0;               // the first label's corner on the sheet
};

struct PageDef {
    double width = 612, height = 792; // points, as printed (after orientation)
    bool landscape = false;
    double left = 36, top = 36, right = 36, bottom = 36;
};

struct LayoutDef {
    QString name; // the file name without folder and ending
    QString path;
    QString cursor; // empty: the detail band prints once
    std::vector<ChildDef> children;
    PageDef page;
    std::optional<LabelDef> labels;
    BandDef title, pageHeader, pageFooter, detail, summary;
    std::vector<GroupDef> groups; // outermost first
    std::vector<VariableDef> variables;
};

// Reads and checks a layout file. Throws LayoutError (number kNotALayout when
// the file is not a layout at all: not JSON, or not marked as one).
LayoutDef loadLayout(const QString &path);
LayoutDef parseLayout(const QByteArray &text, const QString &name, const QString &path = {});

// The text of a layout file with the face of every font set to `face`;
// everything else (order, spacing, other values) is kept as it was. The text
// must be a layout (parseLayout succeeds).
QByteArray withFontFace(const QByteArray &text, const QString &face);

} // namespace platform::report
