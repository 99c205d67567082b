#pragma once
// Documents embedded in a general field: the bytes of a file and the name it
// had, held in the table itself, so a later change or loss of the file on disk
// changes nothing. DESIGN.md beside this file gives the stored layout.

#include "common/errors.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform::embed {

// A file that cannot be embedded, or a stored value that is not a document
// this layer wrote (another program's object, a damaged memo).
class DocumentError : public common::Error {
public:
    using common::Error::Error;
};

struct Document {
    QString fileName;   // the name the file had, without its folder
    QByteArray content; // its bytes, as they were
};

// The largest document the table engine's memo holds, after the envelope.
inline constexpr qint64 kMaxContent = 0x7fffffffLL - 4096;

// The value stored in the general field.
QByteArray pack(const Document &document);
// What pack() made. A value of another kind, or one cut short, is a DocumentError.
Document unpack(const QByteArray &stored);
// True when `stored` holds a document of this layer (whole or not).
bool isDocument(const QByteArray &stored);

// Reads the file at `path` whole. Missing, unreadable, not a regular file or
// too large: a DocumentError whose message says which, in the user's words.
Document readFile(const QString &path);

// The file name a document is given on disk: the last part of `name` after
// either separator, without characters a file system refuses or treats
// specially, never empty, never a hidden name, at most 120 characters with
// the extension kept.
QString safeFileName(const QString &name);

// The extension of a file name in lower case, without the dot ("" when none).
QString extensionOf(const QString &fileName);

} // namespace platform::embed
