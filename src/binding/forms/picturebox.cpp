#include "binding/forms/picturebox.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QUrl>

namespace images::forms {

namespace {

// No box, viewer or preview shows more than this; a larger picture is read
// scaled down, so a huge photograph costs no more than the screen it fills.
constexpr int kLargestShown = 4096;

} // namespace

QImage loadPicture(const QString &path, const QSize &fit)
{
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    const QSize bound = (fit.isValid() && !fit.isEmpty() ? fit : QSize(kLargestShown, kLargestShown))
                            .boundedTo(QSize(kLargestShown, kLargestShown));
    // Readers that can decode straight to a smaller size (JPEG) do; the
    // others are scaled after reading, within Qt's allocation limit.
    if (size.isValid() && (size.width() > bound.width() || size.height() > bound.height()))
        reader.setScaledSize(size.scaled(bound, Qt::KeepAspectRatio));
    return reader.read();
}

PictureBox::PictureBox(QWidget *parent) : QWidget(parent)
{
    setAcceptDrops(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(120, 90);
}

bool PictureBox::showFile(const QString &path)
{
    file_ = path;
    setProperty("file", path);
    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(1920, 1080);
    picture_ = loadPicture(path, screen);
    rescale();
    update();
    return !picture_.isNull();
}

void PictureBox::rescale()
{
    // Always with its proportions: a picture pulled to the box's shape
    // shows an upright photograph as a wide one.
    scaled_ = picture_.isNull() ? QImage() : picture_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    if (!scaled_.isNull()) {
        const QRect at(QPoint((width() - scaled_.width()) / 2, (height() - scaled_.height()) / 2), scaled_.size());
        p.drawImage(at, scaled_);
    }
    p.setPen(palette().mid().color());
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    rescale();
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        pressAt_ = event->position().toPoint();
    }
    QWidget::mousePressEvent(event);
}

void PictureBox::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressed_ || !dragSource_ || file_.isEmpty() ||
        (event->position().toPoint() - pressAt_).manhattanLength() < QApplication::startDragDistance())
        return;
    pressed_ = false;
    auto *drag = new QDrag(this);
    auto *mime = new QMimeData;
    mime->setUrls({QUrl::fromLocalFile(file_)});
    drag->setMimeData(mime);
    if (!scaled_.isNull())
        drag->setPixmap(QPixmap::fromImage(scaled_.scaled(64, 64, Qt::KeepAspectRatio)));
    drag->exec(Qt::CopyAction);
    emit dragEnded();
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QWidget::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

void PictureBox::dragEnterEvent(QDragEnterEvent *event)
{
    // Only a list of files may be dropped; which files count is decided on the drop.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void PictureBox::dropEvent(QDropEvent *event)
{
    QStringList files;
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    event->acceptProposedAction();
    emit dropped(files);
}

} // namespace images::forms
