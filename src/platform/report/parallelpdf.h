#pragma once
// Writes the pages of one report into one PDF file, several page ranges at
// once. Qt's PDF writer compresses every picture again while it paints, on
// the painting thread, which at print resolution takes longer than decoding
// the pictures; so the pages are gathered into ranges of a few pages, each
// range painted by a worker of its own into a hidden file beside the target,
// and the ranges joined in order into one hidden file, each as soon as it and
// those before it are painted, on a thread of its own. DESIGN.md tells the
// threads, the bounds and why the ranges are joined rather than written as one.

#include "platform/report/docinfo.h"
#include "platform/report/document.h"

#include <QImage>
#include <QString>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace platform::report {

class ParallelPdf {
public:
    struct Limits {
        // A range closes after this many pages, or sooner once its pictures
        // hold `rangeBytes` of pixels.
        int rangePages = 8;
        int64_t rangeBytes = int64_t(32) << 20;
        // Pixels of pictures handed over and not painted yet; a range that
        // would pass it waits for the oldest ranges to be painted.
        int64_t heldBytes = int64_t(256) << 20;
        // The workers the ranges are reckoned for: two ranges a worker are
        // in flight at most, and the last ones shrink to spread over them;
        // 0: the threads of Qt's global pool, one a core.
        int threads = 0;
    };

    // Throws common::Error when `path` is empty.
    ParallelPdf(const QString &path, const DocumentInfo &info, double pictureDpi, Limits limits);
    ParallelPdf(const QString &path, const DocumentInfo &info, double pictureDpi)
        : ParallelPdf(path, info, pictureDpi, Limits{})
    {
    }
    // Abandons a job not closed.
    ~ParallelPdf();
    ParallelPdf(const ParallelPdf &) = delete;
    ParallelPdf &operator=(const ParallelPdf &) = delete;

    // The pages the job will have, when a counting pass found them: the
    // ranges of pictures near the end are made smaller, so that the last
    // pages are painted on many workers at once rather than the last range
    // on one while the others wait. 0: not known.
    void expectPages(int pages) { expected_ = pages; }

    // The next page, with the pictures pictureRequests(page) lists, decoded
    // at the same resolution, in its order. A failure of a range painted
    // before is raised here, as the failure it was.
    void add(Page page, std::vector<QImage> pictures);
    // Waits for every range, joins them and renames the result to the file's
    // name. Throws common::Error when there are no pages or anything fails;
    // then no file of that name is touched.
    void close();
    // Stops: ranges not started are skipped, those being painted are waited
    // for, and every hidden file is removed.
    void abandon();

private:
    struct Range;
    class Joiner;
    void dispatch();
    void newRange();
    void waitFor(Range &range);
    // Passes over the oldest ranges that are painted, raising the failure of one that failed.
    void settle();
    [[noreturn]] void cannotWrite(const QString &why) const;

    QString path_;
    DocumentInfo info_;
    double dpi_;
    Limits limits_;
    int workers_ = 1; // the ranges are painted on Qt's global pool, with the pictures' decodes
    std::shared_ptr<std::atomic<bool>> stopped_ = std::make_shared<std::atomic<bool>>(false);
    std::unique_ptr<Range> filling_;
    std::deque<std::unique_ptr<Range>> ranges_; // in page order
    size_t settled_ = 0;                         // ranges_ before it are painted
    int added_ = 0, expected_ = 0;               // pages
    std::unique_ptr<Joiner> joiner_;             // after the ranges: stopped before they go
    bool done_ = false;
};

} // namespace platform::report
