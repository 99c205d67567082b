#pragma once
// The listener drives the report writer: layouts are queued with their
// clauses, and a run lays out everything queued, in order, as one chained
// job. Page numbers run on across the runs of one listener, so a pass that
// runs section by section (to learn where each starts) counts exactly as one
// that queues them all and runs once.
//
// Clauses (letter case ignored):
//   NOPAGEEJECT    the job stays open after this layout: the next layout goes
//                  into the same document (each layout starts on a new page);
//   NORESET        page numbers run on instead of starting again at 1;
//   TO PRINTER [PROMPT]  the job is for the printer. A printer listener always
//                  shows the print dialog; a preview offers it from its Print
//                  button; a counting or PDF listener takes the clause as given.
// A layout queued without NOPAGEEJECT closes the job when it has been laid out:
// then the PDF file is written, the preview shown or the pages printed.

#include "platform/report/docinfo.h"
#include "platform/report/engine.h"
#include "platform/report/pictures.h"
#include "platform/report/services.h"
#include "platform/report/workareas.h"
#include "platform/report/paper.h"

#include <QPageSize>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPrinter;


namespace platform::report {

class Callbacks;

namespace forms {
class PreviewWindow;
}

struct Clauses {
    bool noPageEject = false;
    bool noReset = false;
    bool toPrinter = false;
    bool prompt = false;
};

// Throws LayoutError for a word that is not a clause.
Clauses parseClauses(const QString &text);

struct QueueOptions {
    // Label layouts: positions at the start of the first sheet already used,
    // left blank.
    int labelsUsed = 0;
    // The layout's own cursor and its child cursors print as they stand when
    // the layout is queued (the same table, order, filter and row), whatever
    // later steps do to them before the run: a chain that queues every
    // section first and runs once still prints each from what its step
    // prepared. The caller keeps a rebuilt cursor's old table open until the run.
    bool keepCursors = false;
};

// How a printer is chosen: true when the user confirmed, with `printer` set up.
using PrintPrompt = std::function<bool(QPrinter &printer)>;
// Qt's print dialog.
bool printDialog(QPrinter &printer);

struct ListenerOptions {
    QString pdfPath;       // Pdf mode: the file, written whole when the job closes
    // Pdf mode: the file's title, author and subject; a printer job takes the
    // title as its document name.
    DocumentInfo document;
    double pictureDpi = 300; // at the printed size; never above a picture's own pixels
    // Pdf mode: the pages the job will have, when a counting pass found
    // them; the pages near the end are then spread over more workers. 0: not known.
    int pagesExpected = 0;
    // Counting mode: the pass starts decoding the first pages' pictures, into
    // `pictures` at `pictureDpi`, for a PDF output that follows it on the same
    // paper: the cores a layout leaves idle decode what the output would
    // otherwise start with. It decodes no more than a PDF output holds at once.
    bool decodeWhileCounting = false;
    // Shared by the passes of a report, so a picture is decoded and scaled once.
    std::shared_ptr<PictureCache> pictures;
    PrintPrompt printPrompt; // empty: printDialog
    // Shows the preview of a closed job; empty: a modal window.
    std::function<void(forms::PreviewWindow &)> showPreview;
    // The paper pages are laid out on; invalid: defaultPaper(). A printer job
    // lays out on the paper of the printer chosen in its prompt.
    QPageSize paper;
    // Where pictures that cannot be printed are logged; empty: the program's errorSink().
    ErrorSink errors;
    // Printed in their place; empty: the program's missingPicture().
    QString missingPicture;
    // Preview mode: a closed job keeps its pages in the listener (keptPages())
    // instead of showing them, for a viewer of the caller's (previewreport).
    bool keepPages = false;
    // Told while a long rich text (a title page holding a table of thousands
    // of rows) is laid out: the layout's name and how far it has come, in
    // percent, a few dozen times. Empty: nobody is told.
    std::function<void(const QString &layout, int percent)> progress;
};

// Error numbers of a picture that cannot be printed: its file does not exist,
// or it is not a file holding a picture, or its path is not a text.
inline constexpr int kPictureMissing = 1;
inline constexpr int kPictureUnusable = 11;

class Listener {
public:
    enum class Mode {
        Counting, // pages are laid out and counted, nothing is drawn
        Preview,  // a window with page navigation, zoom and printing
        Pdf,      // one PDF file per listener
        Printer,  // the print dialog, then the printer
    };

    using Options = ListenerOptions;

    Listener(Mode mode, WorkAreas &areas, Callbacks &callbacks, Options options = {});
    ~Listener();
    Listener(const Listener &) = delete;
    Listener &operator=(const Listener &) = delete;

    Mode mode() const { return mode_; }

    // Reads the layout (`path`, with or without its ending) and adds it to the
    // queue. Throws LayoutError when the file is missing or is not a layout,
    // or the clauses are not understood; the queue is then unchanged.
    void queue(const QString &path, const QString &clauses = {}, const QueueOptions &options = {});
    int queued() const { return int(queue_.size()); }

    // Lays out every queued layout in order and empties the queue. Every
    // expression of every queued layout is checked first: a layout that names
    // an unknown function, variable or field is refused (LayoutError naming the
    // layout and the item) before anything is laid out. Any failure abandons
    // the open job: no file is written and nothing is printed.
    void run();

    // During a run the page being laid out; after it the last page laid out.
    int currentPage() const { return pages_.current; }
    // Pages laid out by this listener so far.
    int pageTotal() const { return pages_.total; }

    // True while a layout queued with NOPAGEEJECT has left the job open.
    bool jobOpen() const { return bool(job_); }
    // Closes a job left open, producing its output.
    void endJob();

    // The listener laying out right now, for the routines layouts call back.
    static Listener *running();
    // The work areas of the layout being laid out: the listener's own, or, for
    // a layout queued with keepCursors, those with its cursors as they were
    // queued. A routine a layout calls reads the cursors through these, so it
    // sees the row the layout is on.
    WorkAreas &areas() const { return current_ ? *current_ : areas_; }

    // Pages printed by the last printer job; 0 when its dialog was cancelled.
    int printedPages() const { return printed_; }

    // The pages of the last job closed with keepPages, until previewClosed().
    const std::vector<Page> &keptPages() const { return kept_; }
    void previewClosed() { kept_.clear(); }
    PictureCache &pictures() const { return *options_.pictures; }

    class Output;

private:
    struct Entry {
        std::shared_ptr<const LayoutDef> layout;
        Clauses clauses;
        QueueOptions options;
        std::shared_ptr<WorkAreas> kept; // keepCursors: the cursors as queued over areas_
    };
    void openJob(const QString &title);
    void closeJob();
    void abandonJob();
    void checkPictures(Page &page);

    Mode mode_;
    WorkAreas &areas_;
    WorkAreas *current_ = nullptr;
    Callbacks &callbacks_;
    Options options_;
    std::vector<Entry> queue_;
    PageCounter pages_;
    std::unique_ptr<Output> job_;
    int jobs_ = 0;
    QSizeF paper_; // points
    QSet<QString> reported_; // pictures already logged by this listener
    std::vector<Page> kept_;
    int printed_ = 0;
};

// Paints pages on a printer that a prompt has set up; returns the pages printed.
// `document` names the job (its title) and, when the printer writes a PDF file,
// gives that file its title, author and subject.
int printPages(const std::vector<Page> &pages, QPrinter &printer, PictureCache &pictures, double pictureDpi,
               const DocumentInfo &document = {});

} // namespace platform::report
