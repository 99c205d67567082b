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

} // namespace platform::report
