#pragma once
// The document information of a PDF file: its title, author and subject, as
// PDF readers show them in a document's properties and file managers and
// search tools index them.

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace platform::report {

struct DocumentInfo {
    QString title;   // empty: the name of the job's first layout
    QString author;  // empty: none
    QString subject; // empty: none
};

// A PDF text string of any characters: UTF-16 with its byte-order mark, in hex.
QByteArray pdfTextString(const QString &text);

// Gives the PDF on `pdf` (open for reading and writing, written whole by
// QPdfWriter) the title, author and subject of `info`, keeping its creator,
// producer and creation date. The file's bytes stay as they are: an update
// section is appended after them (a new information dictionary, its
// cross-reference entry and a trailer pointing back to the old one), the way
// PDF lets a file be changed without rewriting it. Throws common::Error when
// the file does not end the way a finished PDF ends.
void addDocumentInfo(QIODevice &pdf, const DocumentInfo &info);

// The same for a finished PDF file (a printer's "print to file"): the update
// goes onto a copy beside it, which is then renamed over it, so a failure
// leaves the file as the printer wrote it.
void addDocumentInfoToFile(const QString &path, const DocumentInfo &info);

} // namespace platform::report
