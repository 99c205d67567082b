#include "platform/report/parallelpdf.h"

#include "common/errors.h"
#include "platform/os/files.h"
#include "platform/report/paint.h"
#include "platform/report/pdfmerge.h"

#include <QDir>
#include <QFileInfo>
#include <QFuture>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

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
    std::unique_ptr<QTemporaryFile> file;
    QFuture<void> painted; // finished when the worker is done with the range, however it ended
    std::exception_ptr failure;
};

ParallelPdf::ParallelPdf(const QString &path, const DocumentInfo &info, double pictureDpi, Limits limits)
    : path_(path), info_(info), dpi_(pictureDpi), limits_(limits)
{

    if (path.isEmpty())
        throw common::Error("A PDF report needs a file name");
    pool_.setMaxThreadCount(limits_.threads > 0 ? limits_.threads : QThread::idealThreadCount());
    limits_.rangePages = std::max(1, limits_.rangePages);
    // The first range's file is made now, so a folder that cannot be written
    // fails the job before anything is laid out.
    dispatch();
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
    if (int(filling_->pages.size()) >= limits_.rangePages || filling_->bytes >= limits_.rangeBytes)
        dispatch();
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
}

// Hands the range being filled to a worker, once the ranges in flight leave
// room for it, and starts the next one.
void ParallelPdf::dispatch()
{
    if (filling_ && !filling_->pages.empty()) {
        const int inFlight = pool_.maxThreadCount() * 2;
        for (;;) {
            settle();
            int64_t held = filling_->bytes;
            for (size_t i = settled_; i < ranges_.size(); ++i)
                if (!ranges_[i]->painted.isFinished())
                    held += ranges_[i]->bytes;
            if (settled_ == ranges_.size()
                || (held <= limits_.heldBytes && int(ranges_.size() - settled_) < inFlight))
                break;
            waitFor(*ranges_[settled_]);
        }
        std::unique_ptr<Range> range = std::move(filling_);
        Range *r = range.get();
        range->painted = QtConcurrent::run(&pool_, [r, stopped = stopped_, path = path_, info = info_, dpi = dpi_] {
            try {
                if (*stopped)
                    return;
                QPdfWriter writer(r->file.get());
                writer.setResolution(int(kUnitsPerInch));
                writer.setTitle(info.title);
                writer.setCreator(QStringLiteral("Tavrell Ostrand Edition"));
                QPainter painter; // ended before the writer goes
                for (size_t i = 0; i < r->pages.size() && !*stopped; ++i) {
                    writer.setPageLayout(pageLayoutOf(r->pages[i]));
                    if (i == 0) {
                        if (!painter.begin(&writer))
                            throw common::Error("Cannot start the PDF file " + nativeName(path));
                    } else {
                        writer.newPage();
                    }
                    const std::vector<QImage> &pictures = r->pictures[i];
                    size_t next = 0;
                    paintPage(painter, r->pages[i],
                              [&](const PictureCache::Request &) { return next < pictures.size() ? pictures[next++] : QImage(); },
                              dpi);
                    r->pictures[i] = {}; // the pixels go as soon as they are on the page
                }
                painter.end();
                if (!r->file->flush() || r->file->error() != QFileDevice::NoError)
                    throw common::Error("Cannot write the PDF file " + nativeName(path) + ": " +
                                        r->file->errorString().toStdString());
                if (!endsAsAPdf(*r->file))
                    throw common::Error("Cannot write the PDF file " + nativeName(path) +
                                        ": its pages were not all written (is the disk full?)");
                // Closed so that a long report holds no descriptor a range; the name stays until the range goes.
                r->file->close();
            } catch (...) {
                r->failure = std::current_exception();
            }
            r->pages = {};
            r->pictures = {};
        });
        ranges_.push_back(std::move(range));
    }
    filling_ = std::make_unique<Range>();
    const QFileInfo target(path_);
    filling_->file = std::make_unique<QTemporaryFile>(target.absolutePath() + "/." + target.fileName() + ".XXXXXX");
    if (!filling_->file->open())
        cannotWrite(filling_->file->errorString());
}

void ParallelPdf::close()
{
    if (done_)
        return;
    if (filling_ && !filling_->pages.empty())
        dispatch();
    filling_.reset();
    for (const auto &range : ranges_)
        waitFor(*range);
    settle();
    if (ranges_.empty())
        throw common::Error("The report has no pages; no PDF file was written");

    std::unique_ptr<QTemporaryFile> result;
    if (ranges_.size() == 1) {
        // One range is the whole document already.
        result = std::move(ranges_.front()->file);
        if (!result->open())
            cannotWrite(result->errorString());
        // The writer sets the title alone; the author and subject are added after.
        if (!info_.author.isEmpty() || !info_.subject.isEmpty())
            addDocumentInfo(*result, info_);
    } else {
        const QFileInfo target(path_);
        result = std::make_unique<QTemporaryFile>(target.absolutePath() + "/." + target.fileName() + ".XXXXXX");
        if (!result->open())
            cannotWrite(result->errorString());
        QStringList parts;
        for (const auto &range : ranges_)
            parts << range->file->fileName();
        try {
            mergePdfFiles(parts, *result, info_);
        } catch (const common::Error &e) {
            cannotWrite(QString::fromStdString(e.what()));
        }
    }
    ranges_.clear(); // the ranges' files go
    result->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                           QFileDevice::ReadOther);
    if (!result->flush() || !platform::os::syncFile(result->handle()) || !platform::os::renameFile(result->fileName(), path_))
        cannotWrite(result->errorString());
    result->setAutoRemove(false);
    result->close();
    done_ = true;
}

void ParallelPdf::abandon()
{
    if (done_)
        return;
    done_ = true;
    *stopped_ = true;
    filling_.reset();
    for (const auto &range : ranges_)
        waitFor(*range);
    ranges_.clear();
}

} // namespace platform::report
