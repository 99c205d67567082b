#include "platform/report/forms/previewwindow.h"

#include "platform/report/paint.h"
#include "platform/report/paper.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace platform::report::forms {

namespace {

enum Choice { WholePage, PageWidth, Z50, Z75, Z100, Z150, Z200 };

QPushButton *button(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

PreviewWindow::PreviewWindow(std::vector<Page> pages, PictureCache &pictures, double pictureDpi, PrintPrompt prompt,
                             QWidget *parent)
    : QDialog(parent), pages_(std::move(pages)), pictures_(pictures), pictureDpi_(pictureDpi), prompt_(std::move(prompt))
{
    setObjectName(QStringLiteral("frmReportPreview"));
    setWindowTitle(QStringLiteral("Report Preview"));
    // A tall window, as much of it as the screen it opens on has room for.
    QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableGeometry().size() * 0.92 : QSize(900, 1000);
    resize(QSize(900, 1000).boundedTo(room));

    first_ = button(QStringLiteral("First"), "cmdFirst", this);
    previous_ = button(QStringLiteral("Previous"), "cmdPrevious", this);
    next_ = button(QStringLiteral("Next"), "cmdNext", this);
    last_ = button(QStringLiteral("Last"), "cmdLast", this);
    print_ = button(QStringLiteral("Print..."), "cmdPrint", this);
    close_ = button(QStringLiteral("Close"), "cmdClose", this);
    pageBox_ = new QSpinBox(this);
    pageBox_->setObjectName(QStringLiteral("spnPage"));
    pageBox_->setAccessibleName(QStringLiteral("Page"));
    pageBox_->setRange(pages_.empty() ? 0 : 1, std::max(1, pageCount()));
    pagesLabel_ = new QLabel(QStringLiteral("of %1").arg(pageCount()), this);
    pagesLabel_->setObjectName(QStringLiteral("lblPages"));
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("cboZoom"));
    zoomBox_->addItems({QStringLiteral("Whole Page"), QStringLiteral("Page Width"), QStringLiteral("50%"),
                        QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%")});
    zoomBox_->setCurrentIndex(PageWidth);

    canvas_ = new QLabel(this);
    canvas_->setObjectName(QStringLiteral("lblCanvas"));
    canvas_->setAlignment(Qt::AlignCenter);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scrPage"));
    scroll_->setWidget(canvas_);
    scroll_->setWidgetResizable(true);
    scroll_->setBackgroundRole(QPalette::Dark);

    auto *bar = new QHBoxLayout;
    bar->addWidget(first_);
    bar->addWidget(previous_);
    bar->addWidget(pageBox_);
    bar->addWidget(pagesLabel_);
    bar->addWidget(next_);
    bar->addWidget(last_);
    bar->addSpacing(16);
    bar->addWidget(zoomBox_);
    bar->addStretch(1);
    bar->addWidget(print_);
    bar->addWidget(close_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);

    connect(first_, &QPushButton::clicked, this, [this] { showPage(1); });
    connect(previous_, &QPushButton::clicked, this, [this] { showPage(currentPage() - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { showPage(currentPage() + 1); });
    connect(last_, &QPushButton::clicked, this, [this] { showPage(pageCount()); });
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int n) { showPage(n); });
    connect(zoomBox_, &QComboBox::currentIndexChanged, this, [this] { render(); });
    connect(print_, &QPushButton::clicked, this, &PreviewWindow::print);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    showPage(1);
}

double PreviewWindow::zoomFor(int choice) const
{
    if (pages_.empty())
        return 1;
    const QSizeF size = pages_[size_t(current_)].size; // units
    const double screenDpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const QSize room = scroll_->viewport()->size() - QSize(16, 16);
    switch (choice) {
    case WholePage:
        return std::max(0.05, std::min(room.width() / (size.width() / kUnitsPerInch * screenDpi),
                                       room.height() / (size.height() / kUnitsPerInch * screenDpi)));
    case PageWidth:
        // Never smaller than half the printed size: the text stays readable,
        // and a narrow window scrolls instead.
        return std::max(0.5, room.width() / (size.width() / kUnitsPerInch * screenDpi));
    case Z50:
        return 0.5;
    case Z75:
        return 0.75;
    case Z150:
        return 1.5;
    case Z200:
        return 2;
    default:
        return 1;
    }
}

void PreviewWindow::showPage(int number)
{
    if (pages_.empty()) {
        canvas_->setText(QStringLiteral("The report has no pages."));
        for (QWidget *w : {static_cast<QWidget *>(first_), static_cast<QWidget *>(previous_), static_cast<QWidget *>(next_),
                           static_cast<QWidget *>(last_), static_cast<QWidget *>(print_), static_cast<QWidget *>(pageBox_)})
            w->setEnabled(false);
        return;
    }
    current_ = std::clamp(number, 1, pageCount()) - 1;
    {
        QSignalBlocker block(pageBox_);
        pageBox_->setValue(current_ + 1);
    }
    first_->setEnabled(current_ > 0);
    previous_->setEnabled(current_ > 0);
    next_->setEnabled(current_ + 1 < pageCount());
    last_->setEnabled(current_ + 1 < pageCount());
    render();
    scroll_->verticalScrollBar()->setValue(0);
}

void PreviewWindow::render()
{
    if (pages_.empty())
        return;
    const Page &page = pages_[size_t(current_)];
    zoom_ = zoomFor(zoomBox_->currentIndex());
    const double screenDpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const double scale = zoom_ * screenDpi / kUnitsPerInch; // pixels per unit
    const QSize pixels(std::max(1, int(page.size.width() * scale)), std::max(1, int(page.size.height() * scale)));
    image_ = QImage(pixels, QImage::Format_RGB32);
    image_.fill(Qt::white);
    QPainter painter(&image_);
    painter.scale(scale, scale);
    paintPage(painter, page, pictures_, pictureDpi_);
    painter.end();
    canvas_->setPixmap(QPixmap::fromImage(image_));
}

void PreviewWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The first zoom fits the page to the window as it is shown, not to the
    // size the window had before its layout was done.
    render();
}

void PreviewWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (zoomBox_->currentIndex() == WholePage || zoomBox_->currentIndex() == PageWidth)
        render();
}

void PreviewWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    givePaper(printer);
    printed_ = 0;
    if (prompt_ && prompt_(printer))
        printed_ = printPages(pages_, printer, pictures_, pictureDpi_, document_);
}

} // namespace platform::report::forms
