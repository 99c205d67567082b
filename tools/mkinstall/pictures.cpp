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
}

} // namespace install
