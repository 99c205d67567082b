#include "platform/report/listener.h"

#include "common/clock.h"
#include "platform/os/files.h"
#include "platform/report/callbacks.h"
#include "platform/report/decodeahead.h"
#include "platform/report/forms/previewwindow.h"
#include "platform/report/paint.h"
#include "platform/report/parallelpdf.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QThreadPool>

namespace platform::report {

Clauses parseClauses(const QString &text)
{
    Clauses c;
    const QStringList words = text.simplified().toUpper().split(' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString &w = words[i];
        if (w == "NOPAGEEJECT") {
            c.noPageEject = true;
        } else if (w == "NORESET") {
            c.noReset = true;
        } else if (w == "TO" && i + 1 < words.size() && words[i + 1] == "PRINTER") {
            c.toPrinter = true;
            ++i;
            if (i + 1 < words.size() && words[i + 1] == "PROMPT") {
                c.prompt = true;
                ++i;
            }
        } else {
            throw LayoutError(QStringLiteral("Unknown report clause \"%1\" in \"%2\"").arg(w, text).toStdString());
        }
    }
    return c;
}

bool printDialog(QPrinter &printer)
{
    QPrintDialog dialog(&printer);
    return dialog.exec() == QDialog::Accepted;
}

namespace {

thread_local Listener *runningListener = nullptr;

// The session's work areas with some cursors replaced by copies taken when a
// layout was queued; everything else is read through.
class KeptAreas : public WorkAreas {
public:
    explicit KeptAreas(WorkAreas &base) : base_(base) {}
    void keep(const platform::dbf::Cursor &cursor)
    {
        kept_.insert(cursor.alias().toCaseFolded(), std::make_shared<platform::dbf::Cursor>(cursor));
    }
    platform::dbf::Cursor *find(const QString &alias) const override
    {
        auto it = kept_.constFind(alias.toCaseFolded());
        return it != kept_.constEnd() ? it->get() : base_.find(alias);
    }
    bool hasVar(const QString &name) const override { return base_.hasVar(name); }
    QVariant var(const QString &name) const override { return base_.var(name); }
    void setVar(const QString &name, const QVariant &value) override { base_.setVar(name, value); }

private:
    WorkAreas &base_;
    QHash<QString, std::shared_ptr<platform::dbf::Cursor>> kept_;
};

struct RunningGuard {
    Listener *previous;
    explicit RunningGuard(Listener *l) : previous(runningListener) { runningListener = l; }
    ~RunningGuard() { runningListener = previous; }
};

} // namespace

int printPages(const std::vector<Page> &pages, QPrinter &printer, PictureCache &pictures, double pictureDpi,
               const DocumentInfo &document)
{
    if (pages.empty())
        return 0;
    printer.setFullPage(true);
    if (!document.title.isEmpty())
        printer.setDocName(document.title);
    QPainter painter;
    bool started = false;
    DecodeAhead ahead(pictures, pictureDpi, [&](const Page &page) {
        // The printer keeps its paper: a page only turns it.
        printer.setPageOrientation(page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        if (!started) {
            if (!painter.begin(&printer))
                throw common::Error("The printer could not be started");
            started = true;
        } else if (!printer.newPage()) {
            throw common::Error("The printer refused a new page");
        }
        painter.save();
        const double scale = printer.resolution() / kUnitsPerInch;
        painter.scale(scale, scale);
        paintPage(painter, page, pictures, pictureDpi);
        painter.restore();
    });
    for (const Page &page : pages)
        ahead.add(page);
    ahead.finish();
    if (!painter.end())
        throw common::Error("The printer could not finish the job");
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()
        && (!document.author.isEmpty() || !document.subject.isEmpty()))
        addDocumentInfoToFile(printer.outputFileName(), document);
    return int(pages.size());
}

class Listener::Output : public PageSink {
public:
    void page(Page &&page) final
    {
        if (check)
            check(page);
        accept(std::move(page));
    }
    virtual void accept(Page &&page) = 0;
    virtual void close() = 0;
    virtual void abandon() {}
    // Outputs that draw see each page first: pictures that cannot be printed are swapped.
    std::function<void(Page &)> check;
};

namespace {

class CountingOutput : public Listener::Output {
public:
    CountingOutput(PictureCache *pictures, double dpi, bool decode) : pictures_(decode ? pictures : nullptr), dpi_(dpi)
    {
        // The layout keeps a core of its own: decodes on every worker would
        // make the pass they overlap longer by as much as they save.
        if (pictures_)
            QThreadPool::globalInstance()->reserveThread();
    }
    ~CountingOutput() override
    {
        if (pictures_)
            QThreadPool::globalInstance()->releaseThread();
    }
    CountingOutput(const CountingOutput &) = delete;
    CountingOutput &operator=(const CountingOutput &) = delete;

    void accept(Page &&page) override
    {
        // What the PDF output holds at most: decoded ahead of its painter and
        // handed to its ranges. Started here, the same pixels are held, earlier.
        static const int64_t most = DecodeAhead::Limits{}.bytes + ParallelPdf::Limits{}.heldBytes;
        if (!pictures_ || pictures_->pendingBytes() >= most)
            return;
        // Pictures the output will swap for the missing-picture mark would
        // wait decoded for nobody.
        for (const PictureCache::Request &r : pictureRequests(page, dpi_))
            if (pictures_->problem(r.path).isEmpty())
                pictures_->request(r);
    }
    void close() override {}

private:
    PictureCache *pictures_;
    double dpi_;
};

// Hands each page, with its pictures decoded ahead on the calling thread's
// cache, to the writer of page ranges, which paints them on workers and keeps
// none; the file takes its name only when the whole job is written.
class PdfOutput : public Listener::Output {
public:
    PdfOutput(const QString &path, const DocumentInfo &info, PictureCache &pictures, double dpi, int pagesExpected)
        : pictures_(pictures), dpi_(dpi), pdf_(path, info, dpi)
    {
        pdf_.expectPages(pagesExpected);
        ahead_ = std::make_unique<DecodeAhead>(pictures, dpi, [this](const Page &page) { handOver(page); });
    }
    ~PdfOutput() override { abandon(); }

    // A page waits while the pictures of the pages after it are decoded.
    void accept(Page &&page) override { ahead_->add(std::move(page)); }

    void close() override
    {
        ahead_->finish();
        pdf_.close();
        done_ = true;
    }

    void abandon() override
    {
        if (done_)
            return;
        ahead_.reset();
        pdf_.abandon();
        done_ = true;
    }

private:
    void handOver(const Page &page)
    {
        std::vector<QImage> images;
        for (const PictureCache::Request &r : pictureRequests(page, dpi_))
            images.push_back(pictures_.get(r.path, r.frame, r.scaling));
        pdf_.add(page, std::move(images));
    }

    PictureCache &pictures_;
    double dpi_;
    ParallelPdf pdf_;
    std::unique_ptr<DecodeAhead> ahead_; // after the writer: pages it holds are dropped first
    bool done_ = false;
};

PrintPrompt promptOf(const Listener::Options &options)
{
    return options.printPrompt ? options.printPrompt : PrintPrompt(printDialog);
}

// Keeps the pages of the job for the preview or the printer. A printer job
// has its printer chosen before it is laid out, so its pages are laid out on
// that printer's paper; a cancelled choice prints nothing.
class KeptOutput : public Listener::Output {
public:
    KeptOutput(Listener::Mode mode, const Listener::Options &options, DocumentInfo document, PictureCache &pictures,
               int &printed, std::vector<Page> &kept, std::unique_ptr<QPrinter> printer = {})
        : mode_(mode), options_(options), document_(std::move(document)), pictures_(pictures), printed_(printed),
          kept_(kept), printer_(std::move(printer))
    {
    }
    void accept(Page &&page) override { pages_.push_back(std::move(page)); }
    void close() override
    {
        if (mode_ == Listener::Mode::Printer) {
            printed_ = 0;
            if (printer_ && !pages_.empty())
                printed_ = printPages(pages_, *printer_, pictures_, options_.pictureDpi, document_);
            return;
        }
        if (options_.keepPages) {
            kept_ = std::move(pages_);
            return;
        }
        forms::PreviewWindow window(std::move(pages_), pictures_, options_.pictureDpi, promptOf(options_));
        window.setDocument(document_);
        if (options_.showPreview)
            options_.showPreview(window);
        else
            window.exec();
    }

private:
    Listener::Mode mode_;
    const Listener::Options &options_;
    DocumentInfo document_;
    PictureCache &pictures_;
    int &printed_;
    std::vector<Page> &kept_;
    std::unique_ptr<QPrinter> printer_;
    std::vector<Page> pages_;
};

} // namespace

Listener::Listener(Mode mode, WorkAreas &areas, Callbacks &callbacks, Options options)
    : mode_(mode), areas_(areas), callbacks_(callbacks), options_(std::move(options))
{
    if (!options_.pictures)
        options_.pictures = std::make_shared<PictureCache>();
    paper_ = (options_.paper.isValid() ? options_.paper : defaultPaper()).size(QPageSize::Point);
}

Listener::~Listener()
{
    abandonJob();
}

Listener *Listener::running()
{
    return runningListener;
}

void Listener::queue(const QString &path, const QString &clauses, const QueueOptions &options)
{
    Clauses c = parseClauses(clauses);
    QString file = path;
    if (QFileInfo(file).suffix().compare(QLatin1String(kLayoutSuffix), Qt::CaseInsensitive) != 0)
        file += QLatin1Char('.') + QLatin1String(kLayoutSuffix);
    file = platform::os::resolveCaseInsensitive(file);
    auto layout = std::make_shared<const LayoutDef>(loadLayout(file));
    std::shared_ptr<KeptAreas> kept;
    if (options.keepCursors) {
        kept = std::make_shared<KeptAreas>(areas_);
        // A cursor that is not open is left for the binding to report.
        QStringList aliases{layout->cursor};
        for (const ChildDef &child : layout->children)
            aliases << child.cursor;
        for (const QString &alias : aliases)
            if (const platform::dbf::Cursor *c = alias.isEmpty() ? nullptr : areas_.find(alias))
                kept->keep(*c);
    }
    queue_.push_back({std::move(layout), c, options, std::move(kept)});
}

void Listener::openJob(const QString &title)
{
    DocumentInfo info = options_.document;
    info.title = info.title.trimmed().isEmpty() ? title : info.title.trimmed();
    switch (mode_) {
    case Mode::Counting:
        job_ = std::make_unique<CountingOutput>(options_.pictures.get(), options_.pictureDpi,
                                                options_.decodeWhileCounting);
        break;
    case Mode::Pdf: {
        if (jobs_ > 0)
            throw common::Error("A PDF listener writes one document, and its job was closed already");
        job_ = std::make_unique<PdfOutput>(options_.pdfPath, info, *options_.pictures, options_.pictureDpi,
                                           options_.pagesExpected);
        break;
    }
    case Mode::Preview:
        job_ = std::make_unique<KeptOutput>(mode_, options_, info, *options_.pictures, printed_, kept_);
        break;
    case Mode::Printer: {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setDocName(info.title);
        givePaper(*printer);
        if (promptOf(options_)(*printer)) {
            paper_ = printer->pageLayout().pageSize().size(QPageSize::Point);
        } else {
            printer.reset();
        }
        job_ = std::make_unique<KeptOutput>(mode_, options_, info, *options_.pictures, printed_, kept_, std::move(printer));
        break;
    }
    }
    if (mode_ != Mode::Counting)
        job_->check = [this](Page &page) { checkPictures(page); };
    ++jobs_;
}

void Listener::checkPictures(Page &page)
{
    for (DrawOp &op : page.ops) {
        if (op.kind != DrawOp::Picture || !op.image.isNull())
            continue;
        const QString why = op.problem.isEmpty() ? options_.pictures->problem(op.text) : op.problem;
        if (why.isEmpty())
            continue;
        const QString placeholder = options_.missingPicture.isEmpty() ? missingPicture() : options_.missingPicture;
        const bool usable = !placeholder.isEmpty() && options_.pictures->problem(placeholder).isEmpty();
        // Once per picture and run: a picture missing from a hundred pages is one row.
        const QString key = op.problem.isEmpty() ? op.text : op.layout + '\n' + op.item;
        if (!reported_.contains(key)) {
            reported_.insert(key);
            QString message = QStringLiteral("Report layout \"%1\", %2: ").arg(op.layout, op.item);
            message += op.problem.isEmpty() ? QStringLiteral("the picture \"%1\" %2").arg(QDir::toNativeSeparators(op.text), why) : why;
            message += usable ? QStringLiteral("; \"%1\" was printed in its place").arg(QFileInfo(placeholder).fileName())
                              : QStringLiteral("; its frame was left empty");
            const ErrorSink &sink = options_.errors ? options_.errors : errorSink();
            if (sink)
                sink({common::clock().now(), QString::number(why == QLatin1String("does not exist") ? kPictureMissing : kPictureUnusable),
                      message, QStringLiteral("picture %1").arg(op.statement), QStringLiteral("report layout %1").arg(op.layout),
                      QStringLiteral("0")});
        }
        op.text = usable ? placeholder : QString();
    }
}

void Listener::closeJob()
{
    if (!job_)
        return;
    std::unique_ptr<Output> job = std::move(job_);
    job->close();
}

void Listener::abandonJob()
{
    if (job_) {
        job_->abandon();
        job_.reset();
    }
}

void Listener::endJob()
{
    closeJob();
}

void Listener::run()
{
    std::vector<Entry> entries = std::move(queue_);
    queue_.clear();
    if (entries.empty())
        return;
    std::vector<std::shared_ptr<BoundLayout>> bound;
    try {
        for (const Entry &e : entries)
            bound.push_back(bindLayout(e.layout, e.kept ? *e.kept : areas_, callbacks_));
    } catch (...) {
        abandonJob();
        throw;
    }
    RunningGuard guard(this);
    struct CurrentGuard {
        WorkAreas *&current;
        ~CurrentGuard() { current = nullptr; }
    } currentGuard{current_};
    try {
        for (size_t i = 0; i < entries.size(); ++i) {
            current_ = entries[i].kept ? entries[i].kept.get() : nullptr;
            if (!job_)
                openJob(entries[i].layout->name);
            LayoutRunOptions o;
            o.resetPageNumber = !entries[i].clauses.noReset;
            o.labelsUsed = entries[i].options.labelsUsed;
            o.paper = paper_;
            if (options_.progress)
                o.progress = [this, name = entries[i].layout->name](int percent) { options_.progress(name, percent); };
            layOut(*bound[i], pages_, *job_, o);
            if (!entries[i].clauses.noPageEject)
                closeJob();
        }
    } catch (...) {
        abandonJob();
        throw;
    }
}

} // namespace platform::report
