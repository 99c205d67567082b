#include "platform/rtf/codepage.h"
#include "platform/rtf/rtf.h"

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QSet>
#include <QImage>
#include <QImageReader>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace platform::rtf {

bool isRtf(const QByteArray &text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\r' || text[i] == '\n' || text[i] == '\t'))
        ++i;
    return text.mid(i, 5) == "{\\rtf";
}

namespace {

// Shape: a drawing object's properties (\shpinst), ShapeName and ShapeValue
// the name and value of one of them; a picture (pib) or a text (\shptxt) in
// them is read, the rest passed over.
enum class Dest { Text, Skip, FontTable, ColorTable, Picture, Shape, ShapeName, ShapeValue };

struct CharState {
    int font = -1; // -1: the default font (\deff)
    int halfPoints = 24;
    bool bold = false, italic = false, underline = false;
    int color = 0; // 0: automatic
    bool operator==(const CharState &) const = default;
};

// A paragraph's properties, in twips where they are lengths; \pard resets them.
struct ParaState {
    Qt::Alignment align = Qt::AlignLeft;
    int before = 0, after = 0;           // \sb, \sa
    int left = 0, right = 0, first = 0;  // \li, \ri, \fi
    int line = 0;                        // \sl: 0 single; with \slmult1 in 240ths of a line, else twips (negative: exactly)
    bool multiple = false;               // \slmult
    bool inTable = false;                // \intbl
    bool pageBefore = false;             // \pagebb, or the paragraph after a \page
};

struct State {
    CharState ch;
    ParaState para;
    int uc = 1;
    Dest dest = Dest::Text;
    int shape = -1;             // the drawing object (index in shapes_) this group is part of
    bool shapeHere = false;     // ... and began in this group
    bool upr = false;           // a \upr group: its text comes twice, the ANSI half skipped
    bool uprHalf = false;       // a group just inside \upr: skipped unless it is the \ud half
    Dest uprDest = Dest::Text;  // what the \ud half reads as
};

// A drawing object: whether anything of it was kept (its picture, its text,
// a shape inside it), and its box, twips.
struct Shape {
    bool kept = false;
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Word's own limit on a table's columns.
constexpr int kMaxColumns = 63;

struct Picture {
    QByteArray data;
    QString format; // "png", "jpeg", or empty for a kind not read
    int picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100;
    int nibble = -1;
    bool tooLarge = false;
    int boxw = 0, boxh = 0; // the box of the drawing object it fills, twips: its size on the page
};

// The Symbol font's characters that are not ASCII's, from 0x20: a bullet in
// it is a middle dot in Windows-1252.
char16_t fromSymbol(unsigned char b)
{
    static const char16_t upper[] = u"\u0391\u0392\u03A7\u0394\u0395\u03A6\u0393\u0397\u0399\u03D1\u039A\u039B\u039C\u039D\u039F"
                                    u"\u03A0\u0398\u03A1\u03A3\u03A4\u03A5\u03C2\u03A9\u039E\u03A8\u0396";
    static const char16_t lower[] = u"\u03B1\u03B2\u03C7\u03B4\u03B5\u03C6\u03B3\u03B7\u03B9\u03D5\u03BA\u03BB\u03BC\u03BD\u03BF"
                                    u"\u03C0\u03B8\u03C1\u03C3\u03C4\u03C5\u03D6\u03C9\u03BE\u03C8\u03B6";
    if (b >= 'A' && b <= 'Z')
        return upper[b - 'A'];
    if (b >= 'a' && b <= 'z')
        return lower[b - 'a'];
    switch (b) {
    case 0x22: return u'\u2200';
    case 0x24: return u'\u2203';
    case 0x27: return u'\u220B';
    case 0x2A: return u'\u2217';
    case 0x2D: return u'\u2212';
    case 0x40: return u'\u2245';
    case 0x5C: return u'\u2234';
    case 0x5E: return u'\u22A5';
    case 0x7E: return u'\u223C';
    case 0xA2: return u'\u2032';
    case 0xA3: return u'\u2264';
    case 0xA5: return u'\u221E';
    case 0xA7: return u'\u2663';
    case 0xA8: return u'\u2666';
    case 0xA9: return u'\u2665';
    case 0xAA: return u'\u2660';
    case 0xAB: return u'\u2194';
    case 0xAC: return u'\u2190';
    case 0xAD: return u'\u2191';
    case 0xAE: return u'\u2192';
    case 0xAF: return u'\u2193';
    case 0xB0: return u'\u00B0';
    case 0xB1: return u'\u00B1';
    case 0xB2: return u'\u2033';
    case 0xB3: return u'\u2265';
    case 0xB4: return u'\u00D7';
    case 0xB5: return u'\u221D';
    case 0xB6: return u'\u2202';
    case 0xB7: return u'\u2022';
    case 0xB8: return u'\u00F7';
    case 0xB9: return u'\u2260';
    case 0xBA: return u'\u2261';
    case 0xBB: return u'\u2248';
    case 0xBC: return u'\u2026';
    case 0xD2: case 0xE2: return u'\u00AE';
    case 0xD3: case 0xE3: return u'\u00A9';
    case 0xD4: case 0xE4: return u'\u2122';
    case 0xD6: return u'\u221A';
    case 0xD7: return u'\u22C5';
    case 0xE0: return u'\u25CA';
    case 0xE5: return u'\u2211';
    case 0xF2: return u'\u222B';
    default: return b < 0x80 ? char16_t(b) : 0;
    }
}

// Destinations whose text is not part of the document, beside those marked \*.
bool skippedDestination(const QByteArray &word)
{
    static const char *const list[] = {"stylesheet", "info",   "header",  "headerl",    "headerr", "headerf", "footer",
                                       "footerl",    "footerr", "footerf", "footnote",   "xe",      "tc",      "revtbl",
                                       "nonshppict", "listtable", "listoverridetable", "rsidtbl", "generator",
                                       "shprslt"}; // a drawing object's copy for readers that do not read it
    for (const char *w : list)
        if (word == w)
            return true;
    return false;
}

class Reader {
public:
    Reader(const QByteArray &in, QTextDocument &doc, const Limits &limits, const Parts *parts = nullptr)
        : in_(in), doc_(&doc), limits_(limits), parts_(parts && parts->rows > 0 && parts->next ? parts : nullptr),
          cursor_(&doc)
    {
    }

    ReadResult run()
    {
        doc_->clear();
        cursor_ = QTextCursor(doc_);
        beginEdit();
        stack_.push_back(State());
        qsizetype i = 0;
        while (i < in_.size() && in_[i] != '{')
            ++i;
        bool rootClosed = false;
        while (i < in_.size() && result_.complete) {
            const char c = in_[i];
            if (c == '{') {
                ++i;
                if (int(stack_.size()) > limits_.maxDepth) {
                    stop(QStringLiteral("groups are nested more than %1 deep").arg(limits_.maxDepth));
                    break;
                }
                stack_.push_back(stack_.back());
                State &inner = stack_.back();
                inner.shapeHere = false;
                inner.uprHalf = inner.upr;
                inner.upr = false;
                if (inner.uprHalf) {
                    inner.uprDest = inner.dest;
                    inner.dest = Dest::Skip;
                }
                skip_ = 0;
            } else if (c == '}') {
                ++i;
                if (stack_.size() == 2) {
                    // The last paragraph takes the properties in force at the document's end.
                    finish();
                    rootClosed = true;
                    break;
                }
                closeGroup();
            } else if (c == '\\') {
                i = control(i + 1);
            } else {
                ++i;
                if (c == '\r' || c == '\n' || c == '\0')
                    continue;
                byte(static_cast<unsigned char>(c));
            }
        }
        if (result_.complete && !rootClosed)
            stop(QStringLiteral("the text ends before its last group is closed"));
        if (!rootClosed)
            finish();
        endEdit();
        return result_;
    }

    ~Reader() { endEdit(); }

private:
    // The text is read into the document as one edit: a document an editor
    // shows is laid out again after every edit, for a long table every cell.
    void beginEdit()
    {
        edit_ = QTextCursor(doc_);
        edit_.beginEditBlock();
        editing_ = true;
    }
    void endEdit()
    {
        if (editing_)
            edit_.endEditBlock();
        editing_ = false;
    }

    State &st() { return stack_.back(); }

    void finish()
    {
        if (st().dest != Dest::Text) {
            // Broken off inside a table of fonts or a picture: the text goes on in the outer state.
            while (stack_.size() > 1 && st().dest != Dest::Text)
                closeGroup();
        }
        flush();
        // A table whose last row was ended is followed by the paragraph Qt keeps after every table.
        if (table_ && !rowOpen_) {
            leaveTable();
        } else {
            if (table_)
                trimRows();
            if (!blockPending_ && (!table_ || cellOpen_))
                applyParagraph();
        }
    }

    void stop(const QString &why)
    {
        result_.complete = false;
        if (result_.problem.isEmpty())
            result_.problem = why;
    }

    void closeGroup()
    {
        if (stack_.size() <= 1)
            return;
        const Dest closing = st().dest;
        const int closingShape = st().shape;
        stack_.pop_back();
        if (closing == Dest::Picture && st().dest != Dest::Picture)
            finishPicture();
        if (closingShape >= 0 && st().shape != closingShape)
            endShape(closingShape);
        if (closing == Dest::FontTable && st().dest != Dest::FontTable)
            endFontName();
        skip_ = 0;
    }

    // --- control words and symbols ---------------------------------------------
    qsizetype control(qsizetype i)
    {
        if (i >= in_.size())
            return i;
        const char c = in_[i];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++i;
            switch (c) {
            case '\'': {
                int value = 0;
                for (int k = 0; k < 2; ++k, ++i) {
                    const int h = i < in_.size() ? hexValue(in_[i]) : -1;
                    if (h < 0)
                        return i; // a damaged escape is dropped
                    value = value * 16 + h;
                }
                if (takeSkipped())
                    return i;
                byte(static_cast<unsigned char>(value), true);
                return i;
            }
            case '\\':
            case '{':
            case '}':
                if (!takeSkipped())
                    byte(static_cast<unsigned char>(c));
                return i;
            case '~':
                symbol(u'\u00A0');
                return i;
            case '-':
                symbol(u'\u00AD');
                return i;
            case '_':
                symbol(u'\u2011');
                return i;
            case '*':
                star_ = true;
                return i;
            case '\r':
            case '\n':
                word("par", false, 0);
                return i;
            default:
                takeSkipped();
                return i;
            }
        }
        const qsizetype start = i;
        while (i < in_.size() && std::isalpha(static_cast<unsigned char>(in_[i])))
            ++i;
        // Control words are at most 32 letters; a longer one is no word this reader knows.
        const QByteArray name = in_.mid(start, std::min<qsizetype>(i - start, 33));
        bool hasParam = false;
        long long param = 0;
        bool negative = false;
        if (i < in_.size() && in_[i] == '-' && i + 1 < in_.size() && std::isdigit(static_cast<unsigned char>(in_[i + 1]))) {
            negative = true;
            ++i;
        }
        const qsizetype digits = i;
        while (i < in_.size() && std::isdigit(static_cast<unsigned char>(in_[i]))) {
            if (i - digits < 10)
                param = param * 10 + (in_[i] - '0');
            ++i;
        }
        hasParam = i > digits;
        if (i < in_.size() && in_[i] == ' ')
            ++i;
        const int value = int(std::clamp<long long>(negative ? -param : param, INT_MIN, INT_MAX));
        if (name == "bin" && hasParam) {
            // Raw bytes follow; only a picture keeps them.
            const qsizetype n = std::clamp<qsizetype>(value, 0, in_.size() - i);
            if (st().dest == Dest::Picture && picture_)
                addPictureBytes(in_.mid(i, n));
            return i + n;
        }
        word(name, hasParam, value);
        return i;
    }

    static int hexValue(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // A character the text skips after \uN counts the control words too.
    bool takeSkipped()
    {
        if (skip_ > 0) {
            --skip_;
            return true;
        }
        return false;
    }

    void symbol(char16_t c)
    {
        if (takeSkipped())
            return;
        if (st().dest == Dest::Text)
            text(QChar(c));
    }

    void word(const QByteArray &w, bool hasParam, int value)
    {
        const bool star = star_;
        star_ = false;
        State &s = st();
        // Destinations first: what is not understood of a \* group is skipped whole.
        if (w == "shppict")
            return; // Word's picture for readers that take pictures: read on
        if (w == "ud" && s.uprHalf && s.dest == Dest::Skip) {
            s.dest = s.uprDest; // the Unicode half of \upr
            return;
        }
        if (s.dest == Dest::Skip)
            return;
        if (w == "upr") {
            s.upr = true;
            return;
        }
        if (w == "shpinst") {
            startShape();
            return;
        }
        if (s.dest == Dest::Shape || s.dest == Dest::ShapeName || s.dest == Dest::ShapeValue) {
            shapeWord(w, value);
            return;
        }
        if (w == "fonttbl") {
            s.dest = Dest::FontTable;
            return;
        }
        if (w == "colortbl") {
            s.dest = Dest::ColorTable;
            colorOpen_ = false;
            return;
        }
        if (w == "pict") {
            s.dest = Dest::Picture;
            picture_ = std::make_unique<Picture>();
            return;
        }
        if (star || skippedDestination(w)) {
            s.dest = Dest::Skip;
            return;
        }
        if (takeSkipped())
            return;
        if (s.dest == Dest::Picture) {
            pictureWord(w, value);
            return;
        }
        if (s.dest == Dest::ColorTable) {
            if (w == "red" || w == "green" || w == "blue") {
                if (!colorOpen_)
                    pendingColor_ = QColor(0, 0, 0);
                colorOpen_ = true;
                const int v = std::clamp(value, 0, 255);
                if (w == "red")
                    pendingColor_.setRed(v);
                else if (w == "green")
                    pendingColor_.setGreen(v);
                else
                    pendingColor_.setBlue(v);
            }
            return;
        }
        if (s.dest == Dest::FontTable) {
            if (w == "f") {
                endFontName();
                fontIndex_ = value;
            } else if (w == "fcharset" && value == 2 && fontIndex_ >= 0) {
                symbolFonts_.insert(fontIndex_); // the symbol character set
            }
            return;
        }
        const bool on = !hasParam || value != 0;
        CharState &ch = s.ch;
        if (w == "par") {
            paragraph();
        } else if (w == "line") {
            text(QChar(QChar::LineSeparator));
        } else if (w == "tab") {
            text(QChar('\t'));
        } else if (w == "pard") {
            s.para = ParaState();
        } else if (w == "pagebb") {
            s.para.pageBefore = on;
        } else if (w == "page") {
            // A page break ends the paragraph; the next begins on a page of its own.
            paragraph();
            pageBreakPending_ = true;
        } else if (w == "ql" || w == "qj") {
            s.para.align = Qt::AlignLeft;
        } else if (w == "qr") {
            s.para.align = Qt::AlignRight;
        } else if (w == "qc") {
            s.para.align = Qt::AlignHCenter;
        } else if (w == "sb") {
            s.para.before = twips(value);
        } else if (w == "sa") {
            s.para.after = twips(value);
        } else if (w == "li") {
            s.para.left = twips(value);
        } else if (w == "ri") {
            s.para.right = twips(value);
        } else if (w == "fi") {
            s.para.first = twips(value);
        } else if (w == "sl") {
            s.para.line = twips(value);
        } else if (w == "slmult") {
            s.para.multiple = on;
        } else if (w == "intbl") {
            s.para.inTable = true;
        } else if (w == "cell") {
            endCell();
        } else if (w == "row") {
            endRow();
        } else if (w == "nestcell") {
            // A table inside a cell is not kept as one; its cells stay apart in the outer cell.
            text(QChar('\t'));
        } else if (w == "nestrow") {
            text(QChar(QChar::LineSeparator));
        } else if (w == "trowd") {
            rowEdges_.clear();
            rowMerged_.clear();
            rowJoined_.clear();
            cellMerged_ = cellJoined_ = false;
            rowLeft_ = 0;
            rowPadding_ = 108;
            rowAlign_ = Qt::AlignLeft;
            cellBorder_ = rowRuled_ = false;
        } else if (w == "trql" || w == "trqc" || w == "trqr") {
            rowAlign_ = w == "trqc" ? Qt::AlignHCenter : w == "trqr" ? Qt::AlignRight : Qt::AlignLeft;
        } else if (w == "cellx") {
            if (rowEdges_.size() < size_t(kMaxColumns)) {
                rowEdges_.push_back(twips(value));
                rowMerged_.push_back(cellMerged_);
                rowJoined_.push_back(cellJoined_ && rowEdges_.size() > 1);
            }
            cellBorder_ = cellMerged_ = cellJoined_ = false; // the words before \cellx were its cell's
        } else if (w == "clvmrg") {
            cellMerged_ = true;
        } else if (w == "clmrg") {
            cellJoined_ = true; // goes on from the cell at its left, as one cell over both
        } else if (w == "clmgf") {
            cellJoined_ = false;
        } else if (w == "trleft") {
            rowLeft_ = twips(value);
        } else if (w == "trgaph" || w == "trpaddl") {
            rowPadding_ = std::clamp(value, 0, 1440);
        } else if (w == "clbrdrt" || w == "clbrdrl" || w == "clbrdrb" || w == "clbrdrr") {
            cellBorder_ = true;
        } else if (w == "brdrnone" || w == "brdrnil") {
            cellBorder_ = false;
        } else if (cellBorder_ && w.startsWith("brdr") && w != "brdrw" && w != "brdrcf") {
            rowRuled_ = true;
        } else if (w == "plain") {
            ch = CharState();
        } else if (w == "f") {
            ch.font = value;
        } else if (w == "fs") {
            ch.halfPoints = hasParam ? std::clamp(value, 2, 3276) : 24;
        } else if (w == "b") {
            ch.bold = on;
        } else if (w == "i") {
            ch.italic = on;
        } else if (w == "ul") {
            ch.underline = on;
        } else if (w == "ulnone") {
            ch.underline = false;
        } else if (w == "cf") {
            ch.color = std::max(0, value);
        } else if (w == "uc") {
            s.uc = std::clamp(value, 0, 10);
        } else if (w == "u") {
            const int code = value < 0 ? value + 65536 : value;
            if (code >= 0 && code <= 0xFFFF)
                unicode(char16_t(code));
            skip_ = s.uc;
        } else if (w == "deff") {
            defaultFont_ = value;
        } else if (w == "ansicpg") {
            setCodePage(value);
        } else if (w == "lquote") {
            text(QChar(0x2018));
        } else if (w == "rquote") {
            text(QChar(0x2019));
        } else if (w == "ldblquote") {
            text(QChar(0x201C));
        } else if (w == "rdblquote") {
            text(QChar(0x201D));
        } else if (w == "endash") {
            text(QChar(0x2013));
        } else if (w == "emdash") {
            text(QChar(0x2014));
        } else if (w == "bullet") {
            text(QChar(0x2022));
        } else if (w == "emspace" || w == "enspace") {
            text(QChar(' '));
        }
        // Every other control word is passed over; the text around it stays.
    }

    // Lengths are cut to 22 inches, a page as large as any word processor makes.
    static int twips(int value) { return std::clamp(value, -31680, 31680); }

    void setCodePage(int page)
    {
        decoder_.reset();
        if (page == 1252 || page <= 0)
            return;
        auto d = std::make_unique<QStringDecoder>(QByteArray("windows-") + QByteArray::number(page));
        if (d->isValid())
            decoder_ = std::move(d);
    }

    // --- text ------------------------------------------------------------------
    // A byte of text, or of a table or a picture. `escaped`: it came as \'hh.
    void byte(unsigned char b, bool escaped = false)
    {
        State &s = st();
        switch (s.dest) {
        case Dest::Skip:
            return;
        case Dest::Picture:
            if (!escaped)
                pictureHex(char(b));
            return;
        case Dest::ColorTable:
            if (b == ';') {
                colors_.push_back(colorOpen_ ? pendingColor_ : QColor());
                colorOpen_ = false;
            }
            return;
        case Dest::FontTable:
            if (b == ';')
                endFontName();
            else
                fontName_.append(char(b));
            return;
        case Dest::ShapeName:
            if (shapeProperty_.size() < 64)
                shapeProperty_.append(char(b));
            return;
        case Dest::Shape:
        case Dest::ShapeValue:
            return;
        case Dest::Text:
            break;
        }
        if (!escaped && takeSkipped())
            return;
        if (b < 0x20 && b != '\t')
            return;
        if (inSymbolFont() && b >= 0x20) {
            // A character the table does not know stays as Windows-1252 reads it, so none is lost.
            if (const char16_t c = fromSymbol(b)) {
                symbolText(c);
                return;
            }
        }
        if (b < 0x80) {
            text(QChar(b));
        } else if (decoder_) {
            text((*decoder_)(QByteArray(1, char(b))));
        } else {
            text(QChar(fromCp1252(b)));
        }
    }

    void unicode(char16_t c)
    {
        if (st().dest != Dest::Text || (c < 0x20 && c != '\t'))
            return;
        // Word writes a Symbol font's characters in the private area from U+F000 on.
        if (inSymbolFont() && c >= 0xF020 && c <= 0xF0FF) {
            if (const char16_t mapped = fromSymbol((unsigned char)(c - 0xF000))) {
                symbolText(mapped);
                return;
            }
        }
        text(QChar(c));
    }

    bool inSymbolFont()
    {
        const int index = st().ch.font < 0 ? defaultFont_ : st().ch.font;
        return symbolFonts_.contains(index);
    }

    // A character of the Symbol font, as its Unicode one in the text's own font.
    void symbolText(char16_t c)
    {
        CharState &ch = st().ch;
        const int font = ch.font;
        ch.font = -1;
        if (symbolFonts_.contains(defaultFont_))
            ch.font = INT_MIN; // no family: the document's
        text(QChar(c));
        ch.font = font;
    }

    void text(const QString &t)
    {
        if (st().dest != Dest::Text)
            return;
        if (!route())
            return;
        openBlock();
        if (!run_.isEmpty() && !(runState_ == st().ch))
            flush();
        runState_ = st().ch;
        run_ += t;
    }

    QTextCharFormat format(const CharState &ch) const
    {
        QTextCharFormat f;
        const int index = ch.font < 0 ? defaultFont_ : ch.font;
        const QString family = fonts_.value(index);
        if (!family.isEmpty())
            f.setFontFamilies({family});
        f.setFontPointSize(ch.halfPoints / 2.0);
        f.setFontWeight(ch.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(ch.italic);
        f.setFontUnderline(ch.underline);
        if (ch.color > 0 && ch.color < int(colors_.size()) && colors_[size_t(ch.color)].isValid())
            f.setForeground(colors_[size_t(ch.color)]);
        return f;
    }

    void flush()
    {
        if (run_.isEmpty())
            return;
        cursor_.insertText(run_, format(runState_));
        run_.clear();
    }

    // The paragraph the cursor is in takes the properties in force where it
    // ends. An empty one takes the character format there too: its height
    // comes from it, as a blank line in a word processor does.
    void applyParagraph()
    {
        const ParaState &p = st().para;
        QTextBlockFormat bf = cursor_.blockFormat();
        bf.setAlignment(p.align);
        // Lengths in the document are screen pixels, 96 an inch: twips / 15.
        bf.setTopMargin(std::max(0, p.before) / 15.0);
        bf.setBottomMargin(std::max(0, p.after) / 15.0);
        bf.setLeftMargin(std::max(0, p.left) / 15.0);
        bf.setRightMargin(std::max(0, p.right) / 15.0);
        bf.setTextIndent(p.first / 15.0);
        if (p.line != 0 && p.multiple)
            bf.setLineHeight(std::clamp(std::abs(p.line) * 100.0 / 240, 50.0, 500.0), QTextBlockFormat::ProportionalHeight);
        else if (p.line > 0)
            bf.setLineHeight(p.line / 15.0, QTextBlockFormat::MinimumHeight);
        else if (p.line < 0)
            bf.setLineHeight(-p.line / 15.0, QTextBlockFormat::FixedHeight);
        else
            bf.setLineHeight(0, QTextBlockFormat::SingleHeight);
        bf.setPageBreakPolicy(p.pageBefore || pageBreakPending_ ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto);
        pageBreakPending_ = false;
        cursor_.setBlockFormat(bf);
        if (cursor_.block().length() <= 1) {
            // The first paragraph of a cell, or the one after a table, shares
            // its character format with the table's own mark, which holds the
            // cell's span and the table it belongs to: replacing it would undo
            // the table.
            const QChar before = doc_->characterAt(cursor_.block().position() - 1);
            if (before == QChar(0xFDD0) || before == QChar(0xFDD1)) // the marks where a frame begins and ends
                cursor_.mergeBlockCharFormat(format(st().ch));
            else
                cursor_.setBlockCharFormat(format(st().ch));
        }
    }

    // \par ends a paragraph; the next one begins with the text that follows, so
    // a text that ends with \par has no empty paragraph after it.
    void paragraph()
    {
        if (!route())
            return;
        flush();
        if (blockPending_)
            cursor_.insertBlock();
        applyParagraph();
        blockPending_ = true;
        belowText_ = false;
    }

    // --- tables ----------------------------------------------------------------
    // A paragraph marked \intbl goes into the current cell of the table, which
    // begins with the first of them; the first paragraph without the mark after
    // a row's end goes on below the table. A row that has begun keeps what
    // comes until its end, so no text is lost between a row's cells. False:
    // the content has no place (past the table limits), and is left out.
    bool route()
    {
        if (st().para.inTable || rowOpen_)
            return enterCell();
        if (table_)
            leaveTable();
        return true;
    }

    bool enterCell()
    {
        if (!table_ && !startTable())
            return false;
        if (cellOpen_)
            return true;
        if (!rowOpen_ && !beginRow())
            return false;
        int column = col_ < int(cellStart_.size()) ? cellStart_[size_t(col_)] : rowEnd_ + (col_ - int(cellStart_.size()));
        // Cells past the widest row a word processor makes go on in the row's last cell.
        const bool extra = column >= kMaxColumns;
        column = std::min(column, kMaxColumns - 1);
        if (column >= table_->columns()) {
            if (!roomFor(table_->rows(), column + 1))
                return false;
            flush();
            appendColumns(column + 1 - table_->columns());
        }
        flush();
        const QTextTableCell cell = table_->cellAt(row_, column);
        // A cell that has text already (two cells of the row in one column) takes the next below it.
        const bool after = extra || cell.lastPosition() > cell.firstPosition();
        cursor_ = after ? cell.lastCursorPosition() : cell.firstCursorPosition();
        blockPending_ = belowText_ = after;
        cellOpen_ = true;
        return true;
    }

    bool roomFor(qint64 rows, qint64 columns, bool stopping = true)
    {
        if (tableCells_ + rows * columns <= limits_.maxTableCells)
            return true;
        if (stopping)
            stop(QStringLiteral("a table has more than %1 cells").arg(limits_.maxTableCells));
        return false;
    }

    // The rows added ahead that no row of the text took.
    void trimRows()
    {
        const int used = std::max(1, row_ + (rowOpen_ ? 1 : 0));
        if (table_->rows() > used)
            table_->removeRows(used, table_->rows() - used);
    }

    // The table's columns are the cell edges (\cellx) of all its rows so far:
    // an edge of a new row splits the column it falls in, and a cell whose
    // edges take in several columns spans them, as a heading over two columns
    // does. Edges this close (twips) are one.
    static constexpr int kSnap = 30;
    static constexpr int kMaxSpanRows = 1000;

    int edgesUpTo(int edge) const
    {
        return int(std::count_if(tableEdges_.begin(), tableEdges_.end(), [edge](int e) { return e <= edge + kSnap; }));
    }

    bool beginRow()
    {
        flush();
        if (parts_ && row_ >= parts_->rows && std::none_of(rowMerged_.begin(), rowMerged_.end(), [](bool m) { return m; }))
            nextPart();
        if (row_ >= table_->rows()) {
            if (!roomFor(row_ + 1, table_->columns()))
                return false;
            // Rows are added many at a time, the unused ones taken off when the
            // table ends: Qt works out where every cell is again after each change.
            int more = std::min(std::max(1, table_->rows()), 512);
            if (parts_ && row_ < parts_->rows)
                more = std::min(more, parts_->rows - row_); // no more than the part takes
            table_->appendRows(roomFor(row_ + more, table_->columns(), false) ? more : row_ + 1 - table_->rows());
        }
        for (int e : rowEdges_) {
            if (int(tableEdges_.size()) >= kMaxColumns)
                break;
            if (std::any_of(tableEdges_.begin(), tableEdges_.end(), [e](int t) { return std::abs(t - e) <= kSnap; }))
                continue;
            if (tableEdges_.empty()) {
                tableEdges_.push_back(e); // the edge of the column the table began with
                continue;
            }
            const auto at = std::upper_bound(tableEdges_.begin(), tableEdges_.end(), e);
            const int index = int(at - tableEdges_.begin());
            tableEdges_.insert(at, e);
            if (index >= table_->columns())
                continue; // a column of its own at the right, added when a cell goes there
            if (!roomFor(table_->rows(), table_->columns() + 1))
                return false;
            // The column is split in two; the earlier rows' cells keep their width, spanning both halves.
            const std::vector<Parted> parted = partRows();
            table_->insertColumns(index + 1, 1);
            for (int r = 0; r < table_->rows(); ++r) {
                if (r == row_)
                    continue;
                const QTextTableCell cell = table_->cellAt(r, index), added = table_->cellAt(r, index + 1);
                if (cell != added && cell.rowSpan() == 1 && added.rowSpan() == 1)
                    table_->mergeCells(r, cell.column(), 1, cell.columnSpan() + 1);
            }
            joinRows(parted, index + 1, 1);
        }
        // Where each of the row's cells begins, and how many columns it takes.
        cellStart_.clear();
        int left = rowLeft_, from = 0;
        for (size_t k = 0; k < rowEdges_.size(); ++k) {
            // The cells joined to this one (\clmrg) are one with it: their
            // text goes on in it, and it reaches to the last one's edge.
            if (rowJoined_[k] && !cellStart_.empty()) {
                cellStart_.push_back(cellStart_.back());
                continue;
            }
            size_t joined = k;
            while (joined + 1 < rowEdges_.size() && rowJoined_[joined + 1])
                ++joined;
            int e = rowEdges_[k];
            for (size_t j = k + 1; j <= joined; ++j)
                e = std::max(e, rowEdges_[j]);
            const int start = std::max(from, std::min(edgesUpTo(left), kMaxColumns - 1));
            const int end = std::max(start + 1, std::min(edgesUpTo(e), kMaxColumns));
            if (end > table_->columns()) {
                if (!roomFor(table_->rows(), end))
                    return false;
                appendColumns(end - table_->columns());
            }
            // Past the first rows of a long table its cells stay apart: joining them costs a pass over the whole table.
            if (end - start > 1 && rowsBefore_ + row_ < kMaxSpanRows && table_->cellAt(row_, start).columnSpan() == 1 &&
                cellsOfTheirOwn(start, end))
                table_->mergeCells(row_, start, 1, end - start);
            // A cell that goes on from the one above (\clvmrg) joins it, when both take the same columns.
            if (rowMerged_[k] && row_ > 0 && rowsBefore_ + row_ < kMaxSpanRows) {
                const QTextTableCell above = table_->cellAt(row_ - 1, start), here = table_->cellAt(row_, start);
                // Each of the two takes its rows alone: Qt joins cells that reach out of the joined
                // place as well, and leaves grid places that two cells claim.
                if (above.column() == start && above.columnSpan() == end - start &&
                    above.row() + above.rowSpan() == row_ && here.row() == row_ && here.rowSpan() == 1 &&
                    here.columnSpan() == end - start) {
                    table_->mergeCells(above.row(), start, row_ - above.row() + 1, end - start);
                    rowSpans_ = true;
                    // The empty paragraph of the cell joined is not the text's.
                    QTextCursor last = table_->cellAt(row_, start).lastCursorPosition();
                    if (last.block().length() <= 1 && last.block().position() > table_->cellAt(row_, start).firstPosition())
                        last.deletePreviousChar();
                }
            }
            cellStart_.push_back(start);
            from = end;
            left = std::max(left, e);
        }
        rowEnd_ = from;
        setColumnWidths();
        rowOpen_ = true;
        return true;
    }

    // True when the row's cells from `start` up to `end` each lie in the row
    // alone and within those columns: only such cells can be joined, since
    // Qt joins a cell that reaches out of the place as well and leaves grid
    // places that two cells claim.
    bool cellsOfTheirOwn(int start, int end) const
    {
        for (int c = start; c < end; ++c) {
            const QTextTableCell cell = table_->cellAt(row_, c);
            if (cell.row() != row_ || cell.rowSpan() != 1 || cell.column() < start ||
                cell.column() + cell.columnSpan() > end)
                return false;
        }
        return true;
    }

    // Qt's insertColumns and appendColumns leave grid places that two cells
    // claim, or none, when cells beside them span rows: every cell over
    // several rows is parted (its top row kept, the places below it cells of
    // their own) while columns are added, and joined again after, over the
    // same rows and the columns its top then takes.
    struct Parted {
        int row, rows, column;
    };

    std::vector<Parted> partRows()
    {
        std::vector<Parted> parted;
        if (!rowSpans_)
            return parted;
        // Cells are joined down only in a table's first rows.
        const int rows = std::min(table_->rows(), kMaxSpanRows + 1), columns = table_->columns();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns;) {
                const QTextTableCell cell = table_->cellAt(r, c);
                const int span = std::max(1, cell.columnSpan());
                if (cell.row() == r && cell.column() == c && cell.rowSpan() > 1) {
                    parted.push_back({r, cell.rowSpan(), c});
                    table_->splitCell(r, c, 1, span);
                }
                c = std::max(c + 1, cell.column() + span);
            }
        return parted;
    }

    // `count` columns were put in before column `at`.
    void joinRows(const std::vector<Parted> &parted, int at, int count)
    {
        for (const Parted &p : parted) {
            const int column = p.column >= at ? p.column + count : p.column;
            const QTextTableCell top = table_->cellAt(p.row, column);
            const int span = top.columnSpan(), last = p.row + p.rows;
            // Only where every cell of the place lies inside it.
            bool inside = top.row() == p.row && top.column() == column && last <= table_->rows();
            for (int r = p.row; inside && r < last; ++r)
                for (int c = column; inside && c < column + span; ++c) {
                    const QTextTableCell cell = table_->cellAt(r, c);
                    inside = cell.row() >= p.row && cell.row() + cell.rowSpan() <= last && cell.column() >= column &&
                             cell.column() + cell.columnSpan() <= column + span;
                }
            if (inside)
                table_->mergeCells(p.row, column, p.rows, span);
        }
    }

    void appendColumns(int count)
    {
        const int at = table_->columns();
        const std::vector<Parted> parted = partRows();
        table_->appendColumns(count);
        joinRows(parted, at, count);
    }

    // Fixed widths from the edges; a column no edge bounds is left to the layout.
    void setColumnWidths()
    {
        QTextTableFormat tf = table_->format();
        QList<QTextLength> widths;
        int edge = tableLeft_;
        for (int c = 0; c < table_->columns(); ++c) {
            if (c < int(tableEdges_.size()) && tableEdges_[size_t(c)] > edge) {
                widths << QTextLength(QTextLength::FixedLength, (tableEdges_[size_t(c)] - edge) / 15.0);
                edge = tableEdges_[size_t(c)];
            } else {
                widths << QTextLength();
            }
        }
        if (widths != tf.columnWidthConstraints()) {
            tf.setColumnWidthConstraints(widths);
            table_->setFormat(tf);
        }
    }

    bool startTable()
    {
        if (!roomFor(1, 1))
            return false;
        flush();
        // Qt keeps a paragraph before every table and lays it out under the
        // table when it is empty: a blank line the text ended with stays a
        // paragraph of its own above that one.
        if (blockPending_)
            cursor_.insertBlock();
        blockPending_ = false;
        QTextTableFormat tf;
        tf.setCellSpacing(0);
        tf.setBorderCollapse(true);
        tf.setBorder(rowRuled_ ? 1 : 0);
        tf.setBorderBrush(QColor(Qt::black));
        tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        tf.setCellPadding(rowPadding_ / 15.0);
        tf.setAlignment(rowAlign_);
        // The table goes in below the paragraph the cursor is in; its columns come with its rows.
        table_ = cursor_.insertTable(1, 1, tf);
        tableEdges_.clear();
        rowSpans_ = false;
        rowsBefore_ = 0;
        tableLeft_ = rowLeft_;
        row_ = col_ = 0;
        cellOpen_ = rowOpen_ = false;
        return true;
    }

    void endCell()
    {
        if (st().dest != Dest::Text || !enterCell())
            return;
        flush();
        // "\par\cell": the cell ends with an empty paragraph, unlike the document, whose last \par closes its last one.
        // A cell that brought nothing below the text already there adds nothing.
        if (belowText_) {
            blockPending_ = belowText_ = false;
            cellOpen_ = false;
            ++col_;
            return;
        }
        if (blockPending_)
            cursor_.insertBlock();
        applyParagraph();
        blockPending_ = false;
        cellOpen_ = false;
        ++col_;
    }

    void endRow()
    {
        if (!table_ || st().dest != Dest::Text)
            return;
        flush();
        if (cellOpen_)
            endCell();
        if (rowOpen_)
            ++row_;
        col_ = 0;
        rowOpen_ = false;
    }

    // The table goes on in a document of its own, in a table of the same
    // columns and widths, from the row about to begin.
    void nextPart()
    {
        const QTextTableFormat tf = table_->format();
        const int columns = table_->columns();
        trimRows();
        tableCells_ += qint64(table_->rows()) * columns;
        rowsBefore_ += table_->rows();
        endEdit();
        doc_ = &parts_->next();
        cursor_ = QTextCursor(doc_);
        beginEdit();
        table_ = cursor_.insertTable(1, columns, tf);
        row_ = col_ = 0;
        rowSpans_ = false;
        cellOpen_ = rowOpen_ = false;
        blockPending_ = belowText_ = false;
    }

    void leaveTable()
    {
        flush();
        trimRows();
        tableCells_ += qint64(table_->rows()) * table_->columns();
        cursor_ = table_->lastCursorPosition();
        cursor_.movePosition(QTextCursor::NextBlock);
        table_ = nullptr;
        row_ = col_ = 0;
        cellOpen_ = rowOpen_ = false;
        // The paragraph Qt keeps after every table is set beside the table's
        // last row while it is empty; what follows begins below it.
        blockPending_ = true;
    }

    void openBlock()
    {
        if (!blockPending_)
            return;
        flush();
        cursor_.insertBlock();
        blockPending_ = false;
        belowText_ = false;
    }

    void endFontName()
    {
        if (fontIndex_ >= 0 && !fontName_.isEmpty()) {
            QString name = (decoder_ ? (*decoder_)(fontName_) : QString::fromLatin1(fontName_)).trimmed();
            if (!fonts_.contains(fontIndex_))
                fonts_.insert(fontIndex_, name);
            if (name.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0)
                symbolFonts_.insert(fontIndex_);
        }
        fontName_.clear();
        fontIndex_ = -1;
    }

    // --- drawing objects -------------------------------------------------------
    // A shape (\shp) keeps its properties in \shpinst: its picture (the
    // property pib) is read as a picture in the text where the shape is
    // anchored, at the shape's size, and its text (\shptxt) as text there.
    // A shape of which nothing could be kept counts as a picture left out.
    void startShape()
    {
        State &s = st();
        if (s.shapeHere)
            endShape(s.shape); // a second one in the same group ends the first
        for (Shape &outer : shapes_)
            outer.kept = true; // a group of shapes: what is kept is its members'
        shapes_.push_back(Shape());
        s.shape = int(shapes_.size()) - 1;
        s.shapeHere = true;
        s.dest = Dest::Shape;
    }

    // The shapes from `index` on end with their group.
    void endShape(int index)
    {
        if (index >= int(shapes_.size()))
            return;
        for (size_t i = size_t(index); i < shapes_.size(); ++i)
            if (!shapes_[i].kept)
                ++result_.skippedPictures;
        shapes_.resize(size_t(index));
    }

    void shapeWord(const QByteArray &w, int value)
    {
        State &s = st();
        if (s.shape < 0 || s.shape >= int(shapes_.size()))
            return;
        Shape &shape = shapes_[size_t(s.shape)];
        if (w == "sn") {
            s.dest = Dest::ShapeName;
            shapeProperty_.clear();
        } else if (w == "sv") {
            s.dest = Dest::ShapeValue;
        } else if (w == "pict" && s.dest == Dest::ShapeValue && shapeProperty_.trimmed() == "pib") {
            shape.kept = true;
            s.dest = Dest::Picture;
            picture_ = std::make_unique<Picture>();
            picture_->boxw = shape.right - shape.left;
            picture_->boxh = shape.bottom - shape.top;
        } else if (w == "shptxt") {
            shape.kept = true;
            s.dest = Dest::Text;
        } else if (w == "shpleft") {
            shape.left = twips(value);
        } else if (w == "shpright") {
            shape.right = twips(value);
        } else if (w == "shptop") {
            shape.top = twips(value);
        } else if (w == "shpbottom") {
            shape.bottom = twips(value);
        } else if (w == "pict") {
            s.dest = Dest::Skip; // a picture that fills or lines the shape, not one of the text
        }
    }

    // --- pictures --------------------------------------------------------------
    void pictureWord(const QByteArray &w, int value)
    {
        if (!picture_)
            return;
        Picture &p = *picture_;
        if (w == "pngblip")
            p.format = QStringLiteral("png");
        else if (w == "jpegblip")
            p.format = QStringLiteral("jpeg");
        else if (w == "picw")
            p.picw = value;
        else if (w == "pich")
            p.pich = value;
        else if (w == "picwgoal")
            p.goalw = value;
        else if (w == "pichgoal")
            p.goalh = value;
        else if (w == "picscalex")
            p.scalex = std::clamp(value, 1, 1000);
        else if (w == "picscaley")
            p.scaley = std::clamp(value, 1, 1000);
    }

    void pictureHex(char c)
    {
        if (!picture_ || picture_->tooLarge)
            return;
        const int h = hexValue(c);
        if (h < 0)
            return;
        Picture &p = *picture_;
        if (p.nibble < 0) {
            p.nibble = h;
            return;
        }
        addPictureBytes(QByteArray(1, char(p.nibble * 16 + h)));
        p.nibble = -1;
    }

    void addPictureBytes(const QByteArray &bytes)
    {
        Picture &p = *picture_;
        if (p.data.size() + bytes.size() > limits_.maxPicture) {
            p.tooLarge = true;
            p.data.clear();
            return;
        }
        p.data += bytes;
    }

    void finishPicture()
    {
        std::unique_ptr<Picture> p = std::move(picture_);
        if (!p)
            return;
        if (p->format.isEmpty() || p->tooLarge || p->data.isEmpty() || result_.pictures >= limits_.maxPictures) {
            ++result_.skippedPictures;
            return;
        }
        QBuffer buffer(&p->data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, p->format == QLatin1String("png") ? "png" : "jpeg");
        const QSize size = reader.size();
        if (!size.isValid() || qint64(size.width()) * size.height() > limits_.maxPixels) {
            ++result_.skippedPictures;
            return;
        }
        const QImage image = reader.read();
        if (image.isNull()) {
            ++result_.skippedPictures;
            return;
        }
        if (!route())
            return;
        openBlock();
        flush();
        const QString name = QStringLiteral("rtfpict:%1").arg(++pictureNumber_);
        doc_->addResource(QTextDocument::ImageResource, QUrl(name), image);
        // Sizes in the document are screen pixels (96 an inch): twips / 15.
        double w = (p->goalw > 0 ? p->goalw / 15.0 : image.width()) * p->scalex / 100.0;
        double h = (p->goalh > 0 ? p->goalh / 15.0 : image.height()) * p->scaley / 100.0;
        if (p->boxw > 0 && p->boxh > 0) {
            w = p->boxw / 15.0;
            h = p->boxh / 15.0;
        }
        QTextImageFormat f;
        f.setName(name);
        f.setWidth(w);
        f.setHeight(h);
        f.setProperty(kPictureDataProperty, p->data);
        f.setProperty(kPictureFormatProperty, p->format);
        cursor_.insertImage(f);
        ++result_.pictures;
    }

    const QByteArray &in_;
    QTextDocument *doc_;
    const Limits &limits_;
    const Parts *parts_;
    QTextCursor cursor_;
    QTextCursor edit_; // holds the document's one edit open while it is read
    bool editing_ = false;
    ReadResult result_;
    std::vector<State> stack_;
    int skip_ = 0;
    bool star_ = false;
    bool blockPending_ = false;
    QString run_;
    CharState runState_;
    int defaultFont_ = 0;
    QHash<int, QString> fonts_;
    QByteArray fontName_;
    int fontIndex_ = -1;
    std::vector<QColor> colors_;
    QColor pendingColor_;
    bool colorOpen_ = false;
    std::unique_ptr<Picture> picture_;
    int pictureNumber_ = 0;
    std::vector<Shape> shapes_; // the drawing objects being read, outer first
    QByteArray shapeProperty_;  // the name of the shape property being read
    QSet<int> symbolFonts_;     // fonts of the symbol character set
    bool pageBreakPending_ = false;
    std::unique_ptr<QStringDecoder> decoder_;
    // The table being read, and where in it.
    QTextTable *table_ = nullptr;
    int row_ = 0, col_ = 0;
    bool cellOpen_ = false, rowOpen_ = false;
    bool belowText_ = false; // in a cell that had text already, nothing of this one placed yet
    qint64 tableCells_ = 0; // of the tables before this one
    // The row definition (\trowd ... \cellx) of the row being read, and the
    // columns of the table so far: their right edges, twips.
    std::vector<int> rowEdges_;
    std::vector<bool> rowMerged_; // each cell of the row definition: goes on from the cell above
    std::vector<bool> rowJoined_; // each cell of the row definition: goes on from the cell at its left (\clmrg)
    bool cellMerged_ = false, cellJoined_ = false;
    bool rowSpans_ = false; // a cell of the table spans rows
    int rowsBefore_ = 0;    // of the table, in the documents before this one
    std::vector<int> tableEdges_;
    int tableLeft_ = 0;
    std::vector<int> cellStart_; // the column each cell of the row begins in
    int rowEnd_ = 0;             // the column after the row's last defined cell
    int rowLeft_ = 0;
    int rowPadding_ = 108; // twips, as word processors leave by default
    Qt::Alignment rowAlign_ = Qt::AlignLeft;
    bool cellBorder_ = false, rowRuled_ = false;
};

} // namespace

ReadResult read(const QByteArray &rtf, QTextDocument &doc, const Limits &limits)
{
    return read(rtf, doc, Parts{}, limits);
}

ReadResult read(const QByteArray &rtf, QTextDocument &doc, const Parts &parts, const Limits &limits)
{
    if (rtf.size() > limits.maxDocument)
        throw RtfError("The rich text is larger than " + std::to_string(limits.maxDocument >> 20) + " MB");
    if (!isRtf(rtf))
        throw RtfError("The text is not rich text (RTF)");
    return Reader(rtf, doc, limits, &parts).run();
}

} // namespace platform::rtf
