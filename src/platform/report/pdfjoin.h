#pragma once
// Joins the files that the report's page ranges were painted into, one range
// at a time as each is finished, so that joining runs while later ranges are
// still being painted instead of as a tail once they all are.
//
// It knows the files Qt's PDF writer makes and nothing else: a classic
// cross-reference table, a catalog that holds only the page tree, a page tree
// one level deep, and every object written whole between one offset of the
// table and the next. Each object is copied as it stands, with only its
// object numbers changed: a stream's bytes are never read for their
// meaning. A part laid out any other way is refused before anything of it is
// written, and the caller joins it and those after it the general way
// (mergeRefusedParts, pdfmerge.h).

#include "platform/report/docinfo.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <cstdint>
#include <vector>

namespace platform::report {

class PdfJoin {
public:
    // `output`: an empty file open for writing, written from its start.
    explicit PdfJoin(QFileDevice &output);
    PdfJoin(const PdfJoin &) = delete;
    PdfJoin &operator=(const PdfJoin &) = delete;

    // Appends the pages of the part at `path` after those appended before.
    // False when the part is not one this joiner knows how to join; then
    // nothing of it was written and the output is as it was. Throws
    // common::Error when the part cannot be read or the output written.
    bool append(const QString &path);
    // The same for a part held in memory.
    bool append(const QByteArray &part);

    // Writes the page tree, the catalog, the document information (`info`'s
    // title, author and subject with the first part's creator, producer and
    // date), the cross-reference table and the trailer. Throws common::Error
    // when nothing was appended or the output cannot be written.
    void finish(const DocumentInfo &info);

    int pages() const { return int(kids_.size()); }

private:
    void write(const char *data, qint64 size);
    void write(const QByteArray &bytes) { write(bytes.constData(), bytes.size()); }

    QFileDevice &output_;
    qint64 written_ = 0;
    qint64 unsynced_ = 0;
    QByteArray header_;      // the first part's, up to its first object
    QByteArray firstInfo_;   // the first part's creator, producer and creation date
    std::vector<qint64> offsets_; // of each object written, by its number; 0 for the three written last
    std::vector<uint32_t> kids_;  // the pages, in order
};

} // namespace platform::report
