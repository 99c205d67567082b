#include "platform/report/parallelpdf.h"

#include "common/errors.h"
#include "platform/os/files.h"
#include "platform/report/paint.h"
#include "platform/report/pdfjoin.h"
#include "platform/report/pdfmerge.h"

#include <QDir>
#include <QFileInfo>
#include <QFuture>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <QThreadPool>
#include <QtConcurrent/qtconcurrenttask.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform::report {

namespace {

QPageLayout pageLayoutOf(const Page &page)
{
    QSizeF points(page.size.width() / kUnitsPerPoint, page.size.height() / kUnitsPerPoint);
    if (page.landscape)
        points.transpose();
    QPageSize size(points, QPageSize::Point, QString(), QPageSize::FuzzyMatch);
    QPageLayout layout(size, page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

// Qt's writer does not report a write that failed (a full disk): a range is
// taken as written only when its file ends the way a finished PDF ends.
bool endsAsAPdf(QFileDevice &file)
{
    const qint64 size = file.size();
    return size > 16 && file.seek(size - 16) && file.read(16).trimmed().endsWith("%%EOF");
}

std::string nativeName(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdString();
}

} // namespace

struct ParallelPdf::Range {
    std::vector<Page> pages;
    std::vector<std::vector<QImage>> pictures; // pages[i]'s, in the order it asks for them
    int64_t bytes = 0;
    // The worker's while it paints, the joiner's once it is painted: joined, it goes.
    std::unique_ptr<QTemporaryFile> file;
    QString fileName; // the file's, kept apart for the calling thread
    QFuture<void> painted; // finished when the worker is done with the range, however it ended
    std::exception_ptr failure;
    bool done = false; // the worker is done with it; guarded by the joiner's lock
};

// Joins the ranges in page order on a thread of its own, each once it and
// every range before it are painted, into the hidden file the document is
// written under: by the time the last range is painted, the others are
// joined, and what is left is the last range, the page tree and the sync.
class ParallelPdf::Joiner {
public:
    explicit Joiner(std::unique_ptr<QTemporaryFile> output)
        : output_(std::move(output)), join_(*output_), thread_([this] { run(); })
    {
    }
    ~Joiner() { stop(); }

    // A range handed to a worker, in page order.
    void add(Range *range)
    {
        std::lock_guard lock(mutex_);
        order_.push_back(range);
        wake_.notify_all();
    }
    // The worker is done with the range, however it ended.
    void painted(Range *range)
    {
        std::lock_guard lock(mutex_);
        range->done = true;
        wake_.notify_all();
    }
    // Waits for every range added to be joined, or passed over once one was
    // refused or failed.
    void finish() { endWith(closing_); }
    // Stops at the range being joined.
    void stop() { endWith(stopped_); }

    // Only once finished: the first range laid out in a way the joiner does
    // not know, in the order added, and those after it, are not joined; -1
    // when every range was.
    int refusedAt() const { return refusedAt_; }
    // A failure to read a range or to write the file; raised as the failure it was.
    std::exception_ptr failure() const
    {
        std::lock_guard lock(mutex_);
        return failure_;
    }
    QTemporaryFile &output() { return *output_; }
    PdfJoin &join() { return join_; }

private:
    void endWith(bool &flag)
    {
        {
            std::lock_guard lock(mutex_);
            flag = true;
            wake_.notify_all();
        }
        if (thread_.joinable())
            thread_.join();
    }

    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] {
                return stopped_ || (next_ < order_.size() && order_[next_]->done) || (closing_ && next_ == order_.size());
            });
            if (stopped_ || next_ == order_.size())
                return;
            Range *range = order_[next_];
            const bool join = !range->failure && refusedAt_ < 0 && !failure_;
            lock.unlock();
            std::exception_ptr failure;
            if (join) {
                try {
                    if (join_.append(range->fileName))
                        range->file.reset();
                    else
                        refusedAt_ = int(next_);
                } catch (...) {
                    failure = std::current_exception();
                }
            }
            lock.lock();
            if (failure)
                failure_ = failure;
            ++next_;
        }
    }

    std::unique_ptr<QTemporaryFile> output_;
    PdfJoin join_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Range *> order_;
    size_t next_ = 0; // order_ before it are joined
    bool closing_ = false, stopped_ = false;
    int refusedAt_ = -1; // written by the thread only; read once it is finished
    std::exception_ptr failure_;
    std::thread thread_; // last: it starts on the members above
};

namespace {

std::unique_ptr<QTemporaryFile> hiddenFileBeside(const QString &path)
{
    const QFileInfo target(path);
    return std::make_unique<QTemporaryFile>(target.absolutePath() + "/." + target.fileName() + ".XXXXXX");
}

// Paints one range on a writer of its own into its file; throws what failed.
void paintRange(const std::atomic<bool> &stopped, const QString &path, const DocumentInfo &info,
                double dpi, std::vector<Page> &pages, std::vector<std::vector<QImage>> &pictures, QTemporaryFile &file)
{
    QPdfWriter writer(&file);
    writer.setResolution(int(kUnitsPerInch));
    writer.setTitle(info.title);
    writer.setCreator(QStringLiteral("Tavrell Ostrand Edition"));
    QPainter painter; // ended before the writer goes
    for (size_t i = 0; i < pages.size() && !stopped; ++i) {
        writer.setPageLayout(pageLayoutOf(pages[i]));
        if (i == 0) {
            if (!painter.begin(&writer))
                throw common::Error("Cannot start the PDF file " + nativeName(path));
        } else {
            writer.newPage();
        }
        const std::vector<QImage> &images = pictures[i];
        size_t next = 0;
        paintPage(painter, pages[i],
                  [&](const PictureCache::Request &) { return next < images.size() ? images[next++] : QImage(); }, dpi);
        pictures[i] = {}; // the pixels go as soon as they are on the page
    }
    painter.end();
    if (!file.flush() || file.error() != QFileDevice::NoError)
        throw common::Error("Cannot write the PDF file " + nativeName(path) + ": " + file.errorString().toStdString());
    if (!endsAsAPdf(file))
        throw common::Error("Cannot write the PDF file " + nativeName(path) +
                            ": its pages were not all written (is the disk full?)");
    // Closed so that a long report holds no descriptor a range; the name stays until the range goes.
    file.close();
}

} // namespace

ParallelPdf::ParallelPdf(const QString &path, const DocumentInfo &info, double pictureDpi, Limits limits)
    : path_(path), info_(info), dpi_(pictureDpi), limits_(limits)
{

    if (path.isEmpty())
        throw common::Error("A PDF report needs a file name");
    workers_ = std::max(1, limits_.threads > 0 ? limits_.threads : QThreadPool::globalInstance()->maxThreadCount());
    limits_.rangePages = std::max(1, limits_.rangePages);
    // The files are made now, so a folder that cannot be written fails the
    // job before anything is laid out.
    std::unique_ptr<QTemporaryFile> output = hiddenFileBeside(path_);
    if (!output->open())
        cannotWrite(output->errorString());
    joiner_ = std::make_unique<Joiner>(std::move(output));
    newRange();
}

ParallelPdf::~ParallelPdf()
{
    abandon();
}

void ParallelPdf::cannotWrite(const QString &why) const
{
    throw common::Error("Cannot write the PDF file " + nativeName(path_) + ": " + why.toStdString());
}

void ParallelPdf::add(Page page, std::vector<QImage> pictures)
{
    for (const QImage &image : pictures)
        filling_->bytes += image.sizeInBytes();
    filling_->pages.push_back(std::move(page));
    filling_->pictures.push_back(std::move(pictures));
    ++added_;
    int pages = limits_.rangePages;
    if (filling_->bytes > 0 && expected_ > 0) {
        // A range handed out now must be painted by the time the pages left
        // have come. They come as fast as all the workers decode their
        // pictures, and one worker paints a page in about a fifth of the time
        // its pictures took to decode (compressing them again), so a range
        // of more than 5 * left / workers pages would be a tail; 4 leaves
        // room. Pages of text alone paint in no time and are not split.
        pages = std::clamp(((expected_ - added_) * 4 + workers_ - 1) / workers_, 1, pages);
    }
    if (int(filling_->pages.size()) >= pages || filling_->bytes >= limits_.rangeBytes) {
        dispatch();
        newRange();
    }
}

void ParallelPdf::waitFor(Range &range)
{
    range.painted.waitForFinished();
}

void ParallelPdf::settle()
{
    while (settled_ < ranges_.size() && ranges_[settled_]->painted.isFinished()) {
        if (ranges_[settled_]->failure)
            std::rethrow_exception(ranges_[settled_]->failure);
        ++settled_;
    }
    if (std::exception_ptr failure = joiner_->failure()) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception &e) {
            cannotWrite(QString::fromStdString(e.what()));
        }
    }
}

void ParallelPdf::newRange()
{
    filling_ = std::make_unique<Range>();
    filling_->file = hiddenFileBeside(path_);
    if (!filling_->file->open())
        cannotWrite(filling_->file->errorString());
    filling_->fileName = filling_->file->fileName();
}

// Hands the range being filled to a worker, once the ranges in flight leave
// room for it.
void ParallelPdf::dispatch()
{
    if (!filling_ || filling_->pages.empty())
        return;
    const int inFlight = workers_ * 2;
    for (;;) {
        settle();
        int64_t held = filling_->bytes;
        for (size_t i = settled_; i < ranges_.size(); ++i)
            if (!ranges_[i]->painted.isFinished())
                held += ranges_[i]->bytes;
        if (settled_ == ranges_.size() || (held <= limits_.heldBytes && int(ranges_.size() - settled_) < inFlight))
            break;
        waitFor(*ranges_[settled_]);
    }
    std::unique_ptr<Range> range = std::move(filling_);
    Range *r = range.get();
    joiner_->add(r);
    // On the pool the pictures decode on, ahead of every decode waiting
    // there: a pool of painters beside it would share the cores between
    // twice as many threads as there are, and the decodes ran slower for it.
    range->painted = QtConcurrent::task([r, joiner = joiner_.get(), stopped = stopped_, path = path_, info = info_,
                                         dpi = dpi_] {
        try {
            if (!*stopped)
                paintRange(*stopped, path, info, dpi, r->pages, r->pictures, *r->file);
        } catch (...) {
            r->failure = std::current_exception();
        }
        r->pages = {};
        r->pictures = {};
        joiner->painted(r);
    }).onThreadPool(*QThreadPool::globalInstance()).withPriority(1).spawn();
    ranges_.push_back(std::move(range));
}

void ParallelPdf::close()
{
    if (done_)
        return;
    if (filling_ && !filling_->pages.empty()) {
        // The last range of a long report is split a page or two to a worker:
        // painted on one worker it would be a tail that every other waits for.
        std::unique_ptr<Range> last = std::move(filling_);
        const size_t pages = last->pages.size();
        const size_t pieces = ranges_.empty() ? 1 : std::min(pages, size_t(workers_));
        for (size_t k = 0, from = 0; k < pieces; ++k) {
            const size_t to = pages * (k + 1) / pieces;
            newRange();
            for (size_t i = from; i < to; ++i) {
                for (const QImage &image : last->pictures[i])
                    filling_->bytes += image.sizeInBytes();
                filling_->pages.push_back(std::move(last->pages[i]));
                filling_->pictures.push_back(std::move(last->pictures[i]));
            }
            dispatch();
            from = to;
        }
    }
    filling_.reset();
    for (const auto &range : ranges_)
        waitFor(*range);
    settle();
    if (ranges_.empty())
        throw common::Error("The report has no pages; no PDF file was written");

    joiner_->finish();
    settle();
    QTemporaryFile *result = &joiner_->output();
    std::unique_ptr<QTemporaryFile> merged;
    try {
        if (const int refused = joiner_->refusedAt(); refused >= 0) {
            // Ranges Qt's writer laid out in a way the joiner does not know
            // are joined the general way, after those joined already.
            QStringList parts;
            for (size_t i = size_t(refused); i < ranges_.size(); ++i)
                parts << ranges_[i]->fileName;
            merged = hiddenFileBeside(path_);
            if (!merged->open())
                cannotWrite(merged->errorString());
            mergeRefusedParts(joiner_->join(), *result, parts, *merged, info_);
            result = merged.get();
        } else {
            joiner_->join().finish(info_);
        }
    } catch (const common::Error &e) {
        cannotWrite(QString::fromStdString(e.what()));
    }
    result->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                           QFileDevice::ReadOther);
    if (!result->flush() || !platform::os::syncFile(result->handle()) ||
        !platform::os::renameFile(result->fileName(), path_))
        cannotWrite(result->errorString());
    result->setAutoRemove(false);
    result->close();
    ranges_.clear(); // the files of ranges not joined go
    done_ = true;
}

void ParallelPdf::abandon()
{
    if (done_)
        return;
    done_ = true;
    *stopped_ = true;
    filling_.reset();
    joiner_->stop();
    for (const auto &range : ranges_)
        waitFor(*range);
    ranges_.clear();
    joiner_.reset(); // the hidden file it was writing goes
}

} // namespace platform::report
