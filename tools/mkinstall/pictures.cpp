#include "installation.h"

#include "common/errors.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace install {

namespace {
void placeholder(const QString &path, const QSize &size, const QString &text)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(245, 245, 245));
    QPainter p(&image);
    p.setPen(QPen(QColor(160, 160, 160), 3));
    p.drawRect(image.rect().adjusted(2, 2, -3, -3));
    QFont f("DejaVu Sans");
    f.setPixelSize(size.height() / 6);
    p.setFont(f);
    p.setPen(QColor(90, 90, 90));
    p.drawText(image.rect(), Qt::AlignCenter | Qt::TextWordWrap, text);
    p.end();
    if (!image.save(path, "JPG", 90))
        throw common::Error("Cannot write " + path.toStdString());
}

// The picture an empty picture slot shows: a dashed frame with a picture
// sign and the invitation to drop a file on it.
void dropHere(const QString &path)
{
    const QSize size(640, 480);
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(250, 250, 250));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPen dashes(QColor(150, 160, 175), 6, Qt::DashLine);
    p.setPen(dashes);
    p.drawRoundedRect(QRectF(24, 24, size.width() - 48, size.height() - 48), 24, 24);
    // A framed landscape: a sun over two hills.
    const QRectF frame(220, 90, 200, 150);
    p.setPen(QPen(QColor(110, 125, 145), 5));
    p.setBrush(QColor(235, 240, 246));
    p.drawRect(frame);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 190, 70));
    p.drawEllipse(QPointF(370, 130), 18, 18);
    QPainterPath hills;
    hills.moveTo(frame.left() + 3, frame.bottom() - 3);
    hills.lineTo(frame.left() + 70, frame.top() + 70);
    hills.lineTo(frame.left() + 115, frame.top() + 110);
    hills.lineTo(frame.left() + 150, frame.top() + 85);
    hills.lineTo(frame.right() - 3, frame.bottom() - 3);
    hills.closeSubpath();
    p.setBrush(QColor(120, 160, 120));
    p.drawPath(hills);
    QFont f("DejaVu Sans");
    f.setPixelSize(38);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(90, 100, 115));
    p.drawText(QRect(40, 270, size.width() - 80, 60), Qt::AlignCenter, "Drop Image Here");
    f.setPixelSize(22);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(40, 335, size.width() - 80, 80), Qt::AlignCenter | Qt::TextWordWrap,
               "or use the Add Image button");
    p.end();
    if (!image.save(path, "JPG", 90))
        throw common::Error("Cannot write " + path.toStdString());
}

void signature(const QString &path)
{
    QImage image(QSize(600, 160), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 30, 90), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath pen;
    pen.moveTo(40, 110);
    pen.cubicTo(80, 20, 120, 20, 110, 100);
    pen.cubicTo(140, 40, 180, 60, 200, 100);
    pen.cubicTo(240, 50, 260, 130, 300, 80);
    pen.cubicTo(330, 50, 360, 120, 400, 90);
    pen.cubicTo(450, 60, 500, 110, 560, 70);
    p.drawPath(pen);
    p.drawLine(40, 135, 560, 135);
    p.end();
    if (!image.save(path, "JPG", 92))
        throw common::Error("Cannot write " + path.toStdString());
}
} // namespace

void writePictures(const QString &folder)
{
    placeholder(folder + "/sigmissing.jpg", {600, 160}, "Signature picture not found");
    placeholder(folder + "/bannermissing.jpg", {1200, 200}, "Banner picture not found");
    placeholder(folder + "/imagemissing.jpg", {640, 480}, "Picture not found");
    signature(folder + "/demosig.jpg");
    dropHere(folder + "/dropimagehere.jpg");
}

} // namespace install
