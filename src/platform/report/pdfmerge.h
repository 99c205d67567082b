#pragma once
// Joins PDF files that the report's page ranges were written to into one
// document, their pages in order. Each part is a finished file of QPdfWriter's;
// its objects are copied across as they stand: no stream is decoded,
// recompressed or re-encoded, so joining is mostly reading and writing bytes.

#include "platform/report/docinfo.h"

#include <QFileDevice>
#include <QString>
#include <QStringList>

namespace platform::report {

// Writes the pages of `parts`, in order, as one PDF onto `output` (an empty
// file open for writing), with the document information of `info` (title,
// author, subject) and the first part's creator, producer and creation date.
// Throws common::Error with the reason when a part cannot be read or the
// output cannot be written; the caller names the report's file.
void mergePdfFiles(const QStringList &parts, QFileDevice &output, const DocumentInfo &info);

class PdfJoin;

// For the parts a PdfJoin refused: finishes what `joined` took (written onto
// `joinedFile`, which must be a file with a name) and writes it, followed by
// the pages of `refused` in order, onto `output` the general way. When
// `joined` took nothing, only the refused parts are written. Throws
// common::Error as mergePdfFiles does.
void mergeRefusedParts(PdfJoin &joined, QFileDevice &joinedFile, const QStringList &refused, QFileDevice &output,
                       const DocumentInfo &info);

} // namespace platform::report
