#include "platform/report/paint.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace platform::report {

namespace {

QSize pixelsFor(const QRectF &rect, double dpi)
{
    return QSize(std::max(1, int(std::lround(rect.width() / kUnitsPerInch * dpi))),
                 std::max(1, int(std::lround(rect.height() / kUnitsPerInch * dpi))));
}

void paintPicture(QPainter &painter, const DrawOp &op, const PictureSource &picture, double dpi)
{
    if (!op.image.isNull()) {
        painter.drawImage(op.rect, op.image);
        return;
    }
    QImage image = picture({op.text, pixelsFor(op.rect, dpi), op.scaling});
    if (image.isNull())
        return;
    QRectF target = op.rect;
    if (op.scaling == Scaling::Fit) {
        QSizeF fitted = QSizeF(image.size()).scaled(op.rect.size(), Qt::KeepAspectRatio);
        target = QRectF(op.rect.left() + (op.rect.width() - fitted.width()) / 2,
                        op.rect.top() + (op.rect.height() - fitted.height()) / 2, fitted.width(), fitted.height());
    } else if (op.scaling == Scaling::Clip) {
        // At its own size: its resolution when it records one, else 96 pixels an inch.
        double dpmX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 96 / 0.0254;
        double dpmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : 96 / 0.0254;
        target = QRectF(op.rect.topLeft(), QSizeF(image.width() / dpmX / 0.0254 * kUnitsPerInch,
                                                  image.height() / dpmY / 0.0254 * kUnitsPerInch));
        painter.save();
        painter.setClipRect(op.rect, Qt::IntersectClip);
        painter.drawImage(target, image);
        painter.restore();
        return;
    }
    painter.drawImage(target, image);
}

} // namespace

std::vector<PictureCache::Request> pictureRequests(const Page &page, double pictureDpi)
{
    std::vector<PictureCache::Request> requests;
    for (const DrawOp &op : page.ops)
        if (op.kind == DrawOp::Picture && op.image.isNull())
            requests.push_back({op.text, pixelsFor(op.rect, pictureDpi), op.scaling});
    return requests;
}

void paintPage(QPainter &painter, const Page &page, PictureCache &pictures, double pictureDpi)
{
    paintPage(painter, page, [&pictures](const PictureCache::Request &r) { return pictures.get(r.path, r.frame, r.scaling); },
              pictureDpi);
}

void paintPage(QPainter &painter, const Page &page, const PictureSource &picture, double pictureDpi)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const DrawOp &op : page.ops) {
        switch (op.kind) {
        case DrawOp::Text:
            painter.setFont(op.font);
            painter.setPen(op.color);
            painter.drawText(QPointF(op.rect.left(), op.rect.top() + op.ascent), op.text);
            break;
        case DrawOp::Picture:
            paintPicture(painter, op, picture, pictureDpi);
            break;
        case DrawOp::Line: {
            QPen pen(op.color, op.pen, Qt::SolidLine, Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(op.rect.topLeft(), op.rect.bottomRight());
            break;
        }
        case DrawOp::Box: {
            painter.setPen(op.pen > 0 ? QPen(op.color, op.pen) : QPen(Qt::NoPen));
            painter.setBrush(op.fill.isValid() ? QBrush(op.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(op.rect);
            painter.setBrush(Qt::NoBrush);
            break;
        }
        }
    }
}

} // namespace platform::report
