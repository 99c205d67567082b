#pragma once
// Rich text in RTF, the subset a title page or a cover letter needs: fonts,
// sizes, bold, italic, underline, colours, paragraph alignment, line breaks,
// tabs and pictures. In memory the text is a QTextDocument, which the title
// editor shows in a QTextEdit and the report writer lays out; on disk and in
// memo fields it is RTF, as the word processors that made it wrote it.
//
// A text may come from anywhere (a file the user loads, a memo written by
// another program), so reading is bounded: a text past the limits, or one
// that breaks off, gives the text read so far and says why, never a crash.

#include "common/errors.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QTextDocument;

namespace platform::rtf {

// Not RTF at all, or larger than a text may be. Nothing was read.
class RtfError : public common::Error {
public:
    using common::Error::Error;
};

struct Limits {
    qint64 maxDocument = qint64(32) << 20; // bytes of RTF
    int maxDepth = 100;                    // groups inside groups
    qint64 maxPicture = qint64(16) << 20;  // bytes of one picture's data
    int maxPictures = 200;
    qint64 maxPixels = 50'000'000;         // of one picture, width times height
    qint64 maxTableCells = 20'000;         // of all tables together
};

struct ReadResult {
    // False when the text broke off or went past a limit: the document holds
    // what was read up to there, and `problem` says what happened.
    bool complete = true;
    QString problem;
    int pictures = 0;        // pictures placed in the document
    int skippedPictures = 0; // pictures of a kind not read (metafiles), or damaged
};

// True when `text` starts as RTF does ("{\rtf"), blanks before it allowed.
bool isRtf(const QByteArray &text);

// Replaces the content of `doc` with the text of `rtf`. Throws RtfError when
// `rtf` is not RTF or is larger than `limits.maxDocument`.
ReadResult read(const QByteArray &rtf, QTextDocument &doc, const Limits &limits = {});

// Reads into several documents, for laying a long table out: after every
// `rows` rows of a table, at a row that no cell above spans into, the rest
// goes on in the document `next` gives, in a table of the same columns.
// Qt searches the whole document for a cell's row and a paragraph's place,
// so in one document a long table lays out in more than its rows' share of
// the time.
struct Parts {
    int rows = 0;
    std::function<QTextDocument &()> next;
};
ReadResult read(const QByteArray &rtf, QTextDocument &doc, const Parts &parts, const Limits &limits = {});

// The document as RTF of the same subset: fonts and colours in their tables,
// pictures as PNG or JPEG, characters of Windows-1252 as \'hh and the others
// as \uN?, so any RTF reader gets the same text.
QByteArray write(const QTextDocument &doc);

// `text` as RTF text to put inside a document: backslashes and braces
// escaped, line breaks as \line, tabs as \tab, characters of Windows-1252 as
// \'hh and the others as \uN?. Whatever the text holds, it stays text.
QByteArray escape(const QString &text);

// Image names and properties of pictures in a document read from RTF, so the
// writer keeps a JPEG a JPEG.
inline constexpr int kPictureDataProperty = 0x100000 + 1;   // QByteArray: the picture's file data
inline constexpr int kPictureFormatProperty = 0x100000 + 2; // QString: "png" or "jpeg"

} // namespace platform::rtf
