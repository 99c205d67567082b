#include "platform/report/forms/simplepreview.h"

#include "platform/report/paint.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace platform::report::forms {

SimplePreview::SimplePreview(Listener &listener, QWidget *parent) : QDialog(parent), listener_(listener)
{
    setObjectName(QStringLiteral("SimplePreview"));
    setWindowTitle(QStringLiteral("Click for next page"));
    canvas_ = new QLabel(this);
    canvas_->setObjectName(QStringLiteral("cnvPage"));
    canvas_->setAccessibleName(QStringLiteral("Report page; click for the next page"));
    canvas_->setAlignment(Qt::AlignCenter);
    canvas_->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(canvas_);
    current_ = 0;
    render();
}

int SimplePreview::pageCount() const
{
    return int(listener_.keptPages().size());
}

void SimplePreview::render()
{
    const std::vector<Page> &pages = listener_.keptPages();
    if (pages.empty()) {
        canvas_->setText(QStringLiteral("The report has no pages."));
        return;
    }
    const Page &page = pages[size_t(current_)];
    // Screen size: 96 pixels an inch, whatever the screen says, so the page looks the same everywhere.
    const double scale = 96.0 / kUnitsPerInch;
    QImage image(QSize(int(page.size.width() * scale), int(page.size.height() * scale)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    paintPage(painter, page, listener_.pictures(), 96);
    painter.end();
    canvas_->setPixmap(QPixmap::fromImage(image));
}

bool SimplePreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == canvas_ && event->type() == QEvent::MouseButtonPress) {
        if (current_ + 1 < pageCount()) {
            ++current_;
            render();
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void SimplePreview::closeEvent(QCloseEvent *event)
{
    listener_.previewClosed();
    hide();
    event->accept();
}

void previewreport(Listener &listener)
{
    SimplePreview window(listener);
    window.exec();
}

} // namespace platform::report::forms
