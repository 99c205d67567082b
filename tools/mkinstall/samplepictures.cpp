// The photographs of the sample appraisal, drawn rather than shipped: simple
// shaded still lifes of the sample's objects, a close-up or two, the room they
// stand in and the pictures of the comparables. Every random texture comes
// from a fixed seed, so each build writes the same files.

#include "installation.h"

#include "common/errors.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

namespace install {

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kQuality = 85;

QColor mix(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

void save(const QImage &image, const QString &path)
{
    if (!image.save(path, "JPG", kQuality))
        throw common::Error("Cannot write " + path.toStdString());
}

// Draws one picture on a fresh canvas and writes it.
void picture(const QString &path, const std::function<void(QPainter &)> &draw)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    draw(p);
    p.end();
    save(image, path);
}

// ---------------------------------------------------------------------------
// Surroundings

// A photographer's backdrop: a wall lit from the upper left that meets a
// table top or floor at `horizon`.
void backdrop(QPainter &p, qreal horizon, const QColor &wall, const QColor &floor)
{
    QLinearGradient w(0, 0, 0, horizon);
    w.setColorAt(0, wall.darker(112));
    w.setColorAt(0.55, wall);
    w.setColorAt(1, wall.lighter(108));
    p.fillRect(QRectF(0, 0, kWidth, horizon), w);
    QLinearGradient f(0, horizon, 0, kHeight);
    f.setColorAt(0, floor.darker(120));
    f.setColorAt(1, floor.lighter(112));
    p.fillRect(QRectF(0, horizon, kWidth, kHeight - horizon), f);
    // The light falls off towards the corners.
    QRadialGradient v(QPointF(kWidth * 0.42, kHeight * 0.4), kWidth * 0.75);
    v.setColorAt(0, QColor(255, 255, 255, 0));
    v.setColorAt(0.6, QColor(0, 0, 0, 0));
    v.setColorAt(1, QColor(0, 0, 0, 90));
    p.fillRect(QRectF(0, 0, kWidth, kHeight), v);
}

// A soft shadow cast on the floor, as an ellipse fading at its edge.
void floorShadow(QPainter &p, const QPointF &centre, qreal rx, qreal ry, int strength = 120)
{
    p.save();
    p.translate(centre);
    p.scale(1, ry / rx);
    QRadialGradient g(QPointF(0, 0), rx);
    g.setColorAt(0, QColor(0, 0, 0, strength));
    g.setColorAt(0.6, QColor(0, 0, 0, strength / 2));
    g.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), rx, rx);
    p.restore();
}

// A shadow on the wall behind a hanging frame, blurred by stacking rectangles.
void wallShadow(QPainter &p, const QRectF &r, qreal offset)
{
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 10; i >= 1; --i) {
        p.setBrush(QColor(0, 0, 0, 9));
        p.drawRoundedRect(r.translated(offset, offset).adjusted(-i, -i, i, i), i, i);
    }
    p.restore();
}

// ---------------------------------------------------------------------------
// Materials

// Wood: a shaded fill with grain lines running along or across the shape,
// clipped to it.
void wood(QPainter &p, const QPainterPath &shape, const QColor &base, bool verticalGrain, quint32 seed,
          qreal light = 0.5)
{
    p.save();
    p.setClipPath(shape, Qt::IntersectClip);
    const QRectF r = shape.boundingRect();
    QLinearGradient g = verticalGrain ? QLinearGradient(r.left(), 0, r.right(), 0) : QLinearGradient(0, r.top(), 0, r.bottom());
    g.setColorAt(0, base.lighter(100 + int(30 * light)));
    g.setColorAt(0.5, base);
    g.setColorAt(1, base.darker(100 + int(40 * (1 - light) + 10)));
    p.fillPath(shape, g);
    p.setBrush(Qt::NoBrush); // the grain lines are open paths, never filled
    QRandomGenerator rng(seed);
    const qreal span = verticalGrain ? r.width() : r.height();
    const int lines = std::max(4, int(span / 4));
    for (int i = 0; i < lines; ++i) {
        const qreal at = (verticalGrain ? r.left() : r.top()) + rng.bounded(span);
        const qreal amp = 1 + rng.bounded(4.0);
        const qreal freq = 0.004 + rng.bounded(0.02);
        const qreal phase = rng.bounded(6.28);
        QPainterPath line;
        const qreal length = verticalGrain ? r.height() : r.width();
        const int steps = std::max(8, int(length / 12));
        for (int s = 0; s <= steps; ++s) {
            const qreal along = (verticalGrain ? r.top() : r.left()) + length * s / steps;
            const qreal across = at + amp * std::sin(phase + along * freq * 6.28);
            const QPointF pt = verticalGrain ? QPointF(across, along) : QPointF(along, across);
            if (s == 0)
                line.moveTo(pt);
            else
                line.lineTo(pt);
        }
        const bool dark = rng.bounded(3) != 0;
        QColor c = dark ? base.darker(115 + int(rng.bounded(25))) : base.lighter(112 + int(rng.bounded(15)));
        p.setPen(QPen(withAlpha(c, 30 + int(rng.bounded(45))), 0.5 + rng.bounded(0.9)));
        p.drawPath(line);
    }
    p.restore();
}

// Polished metal on a body that is round about a vertical axis between
// `left` and `right`: the window's reflection as a bright band left of the
// middle, the dark room at the edges.
QLinearGradient metal(qreal left, qreal right, const QColor &tint)
{
    QLinearGradient g(left, 0, right, 0);
    auto t = [&](int grey) { return mix(QColor(grey, grey, grey), tint, 0.35); };
    g.setColorAt(0.00, t(55));
    g.setColorAt(0.08, t(120));
    g.setColorAt(0.22, t(235));
    g.setColorAt(0.28, t(255));
    g.setColorAt(0.36, t(190));
    g.setColorAt(0.55, t(120));
    g.setColorAt(0.72, t(95));
    g.setColorAt(0.86, t(175));
    g.setColorAt(0.94, t(120));
    g.setColorAt(1.00, t(50));
    return g;
}

const QColor kSilver(200, 205, 215);
const QColor kGilt(214, 170, 80);
const QColor kBrass(200, 160, 70);
const QColor kMahogany(112, 46, 26);

// A solid turned about a vertical axis at `cx`: `profile` lists (radius, y)
// from top to bottom, joined by a smooth curve and mirrored.
QPainterPath turned(qreal cx, const std::vector<QPointF> &profile)
{
    auto side = [&](bool right) {
        std::vector<QPointF> pts;
        for (const QPointF &rp : profile)
            pts.emplace_back(cx + (right ? rp.x() : -rp.x()), rp.y());
        return pts;
    };
    // Catmull-Rom through the points, as cubic segments.
    auto smooth = [](QPainterPath &path, const std::vector<QPointF> &pts) {
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const QPointF p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1];
            const QPointF p3 = pts[std::min(i + 2, pts.size() - 1)];
            path.cubicTo(p1 + (p2 - p0) / 6, p2 - (p3 - p1) / 6, p2);
        }
    };
    std::vector<QPointF> right = side(true);
    std::vector<QPointF> left = side(false);
    std::reverse(left.begin(), left.end());
    QPainterPath path;
    path.moveTo(right.front());
    smooth(path, right);
    path.lineTo(left.front());
    smooth(path, left);
    path.closeSubpath();
    return path;
}

qreal widest(const std::vector<QPointF> &profile)
{
    qreal r = 0;
    for (const QPointF &p : profile)
        r = std::max(r, p.x());
    return r;
}

// Fills a turned metal piece and draws the fine lines of its rims.
void turnedMetal(QPainter &p, qreal cx, const std::vector<QPointF> &profile, const QColor &tint,
                 const std::vector<int> &rims = {})
{
    const QPainterPath body = turned(cx, profile);
    const qreal r = widest(profile);
    p.fillPath(body, metal(cx - r, cx + r, tint));
    // Each rim catches a line of light above a line of shadow.
    for (int i : rims) {
        const QPointF rp = profile[size_t(i)];
        const QRectF e(cx - rp.x(), rp.y() - rp.x() * 0.08, rp.x() * 2, rp.x() * 0.16);
        p.setPen(QPen(QColor(40, 40, 45, 140), 1.4));
        p.drawArc(e.translated(0, 1.5), 180 * 16, 180 * 16);
        p.setPen(QPen(QColor(255, 255, 255, 150), 1));
        p.drawArc(e, 180 * 16, 180 * 16);
    }
    p.setPen(QPen(QColor(30, 30, 35, 160), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
}

// ---------------------------------------------------------------------------
// Furniture

struct ChestStyle {
    QColor wood = kMahogany;
    int drawers = 4;
    bool frenchFeet = true; // else ogee bracket feet
    quint32 seed = 11;
};

// A chest of drawers seen a little from the right, standing on the floor at
// y 520 in an 800 by 600 frame.
void chest(QPainter &p, const ChestStyle &style)
{
    const qreal left = 210, right = 570, top = 160, base = 460, floorY = 520;
    const qreal dx = 55, dy = -28; // depth: the right side and top recede to the upper right
    floorShadow(p, QPointF((left + right + dx) / 2, floorY + 4), 260, 26, 140);

    // The right side.
    QPainterPath side;
    side.moveTo(right, top);
    side.lineTo(right + dx, top + dy);
    side.lineTo(right + dx, base + dy);
    side.lineTo(right, base);
    side.closeSubpath();
    wood(p, side, style.wood.darker(135), true, style.seed + 1, 0.2);

    // Feet under the front corners and the back right corner.
    // `lift` raises a foot that stands farther back.
    auto foot = [&](qreal x, bool flaredRight, qreal shade, qreal lift) {
        const qreal from = base + 16 - lift, to = floorY - lift;
        QPainterPath f;
        if (style.frenchFeet) {
            const qreal out = flaredRight ? 14 : -14;
            f.moveTo(x, from);
            f.lineTo(x + (flaredRight ? -34 : 34), from);
            f.cubicTo(x + (flaredRight ? -30 : 30), from + 24, x + out * 0.4, to - 20, x + out, to);
            f.lineTo(x + out + (flaredRight ? -10 : 10), to);
            f.cubicTo(x, to - 24, x, from + 20, x, from);
        } else {
            const qreal w = flaredRight ? -44 : 44;
            f.moveTo(x, from);
            f.lineTo(x + w, from);
            f.lineTo(x + w, from + 10);
            f.cubicTo(x + w * 0.5, from + 14, x + w * 0.55, to - 10, x + w * 0.25, to);
            f.lineTo(x, to);
        }
        f.closeSubpath();
        wood(p, f, style.wood.darker(shade), true, style.seed + 7, 0.4);
    };
    foot(right + dx - 4, true, 150, -dy);
    foot(left + 4, false, 105, 0);
    foot(right - 4, true, 110, 0);

    // The base molding and the shaped apron between the feet.
    QPainterPath apron;
    apron.moveTo(left, base);
    apron.lineTo(right, base);
    apron.lineTo(right, base + 16);
    apron.lineTo(right - 40, base + 16);
    apron.cubicTo((left + right) / 2 + 60, base + 22, (left + right) / 2 + 30, base + 40, (left + right) / 2, base + 40);
    apron.cubicTo((left + right) / 2 - 30, base + 40, (left + right) / 2 - 60, base + 22, left + 40, base + 16);
    apron.lineTo(left, base + 16);
    apron.closeSubpath();
    wood(p, apron, style.wood.darker(108), false, style.seed + 3, 0.45);
    QPainterPath sideApron;
    sideApron.moveTo(right, base);
    sideApron.lineTo(right + dx, base + dy);
    sideApron.lineTo(right + dx, base + dy + 16);
    sideApron.lineTo(right, base + 16);
    sideApron.closeSubpath();
    wood(p, sideApron, style.wood.darker(150), false, style.seed + 4, 0.3);
    p.setPen(QPen(withAlpha(style.wood.lighter(160), 160), 1.5));
    p.drawLine(QPointF(left, base + 2), QPointF(right, base + 2));

    // The front of the case.
    QPainterPath front;
    front.addRect(QRectF(left, top, right - left, base - top));
    wood(p, front, style.wood, false, style.seed, 0.55);

    // The drawers: graduated, cockbeaded, each with two oval brasses and a keyhole.
    const qreal inset = 14, gap = 9;
    const qreal avail = base - top - 2 * inset + gap;
    qreal weights = 0;
    for (int i = 0; i < style.drawers; ++i)
        weights += 1 + 0.14 * i;
    qreal y = top + inset;
    for (int i = 0; i < style.drawers; ++i) {
        const qreal h = avail * (1 + 0.14 * i) / weights - gap;
        const QRectF d(left + inset, y, right - left - 2 * inset, h);
        QPainterPath dp;
        dp.addRect(d);
        wood(p, dp, style.wood.lighter(104), false, style.seed + 20 + quint32(i), 0.6);
        // The cockbead: a light edge above and left, a dark gap below and right.
        p.setPen(QPen(withAlpha(style.wood.lighter(175), 200), 2));
        p.drawLine(d.topLeft(), d.topRight());
        p.drawLine(d.topLeft(), d.bottomLeft());
        p.setPen(QPen(QColor(20, 8, 4, 200), 2.5));
        p.drawLine(d.bottomLeft() + QPointF(0, 1), d.bottomRight() + QPointF(0, 1));
        p.drawLine(d.topRight() + QPointF(1, 0), d.bottomRight() + QPointF(1, 0));
        const qreal cy = d.center().y();
        for (qreal bx : {d.left() + d.width() * 0.2, d.left() + d.width() * 0.8}) {
            const QRectF plate(bx - 17, cy - 12, 34, 24);
            QRadialGradient g(plate.center() - QPointF(5, 5), 22);
            g.setColorAt(0, kBrass.lighter(150));
            g.setColorAt(0.6, kBrass);
            g.setColorAt(1, kBrass.darker(170));
            p.setPen(QPen(kBrass.darker(220), 1));
            p.setBrush(g);
            p.drawEllipse(plate);
            p.setPen(QPen(kBrass.darker(180), 3, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(bx - 15, cy - 8, 30, 26), 200 * 16, 140 * 16);
            p.setPen(QPen(kBrass.lighter(140), 1.5, Qt::SolidLine, Qt::RoundCap));
            p.drawArc(QRectF(bx - 15, cy - 9, 30, 26), 210 * 16, 120 * 16);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(kBrass.darker(110));
        p.drawEllipse(QPointF(d.center().x(), cy), 6, 8);
        p.setBrush(QColor(15, 8, 4));
        p.drawEllipse(QPointF(d.center().x(), cy - 2), 2, 2.4);
        p.drawRect(QRectF(d.center().x() - 1, cy - 1, 2, 6));
        y += h + gap;
    }

    // The top: an overhanging board with a molded edge.
    QPainterPath topSurface;
    topSurface.moveTo(left - 12, top - 12);
    topSurface.lineTo(right + 12, top - 12);
    topSurface.lineTo(right + 12 + dx, top - 12 + dy);
    topSurface.lineTo(left - 12 + dx, top - 12 + dy);
    topSurface.closeSubpath();
    wood(p, topSurface, style.wood.lighter(118), false, style.seed + 5, 0.7);
    QPainterPath edge;
    edge.addRect(QRectF(left - 12, top - 12, right - left + 24, 14));
    wood(p, edge, style.wood.lighter(110), false, style.seed + 6, 0.8);
    QPainterPath edgeSide;
    edgeSide.moveTo(right + 12, top - 12);
    edgeSide.lineTo(right + 12 + dx, top - 12 + dy);
    edgeSide.lineTo(right + 12 + dx, top + 2 + dy);
    edgeSide.lineTo(right + 12, top + 2);
    edgeSide.closeSubpath();
    wood(p, edgeSide, style.wood.darker(140), false, style.seed + 8, 0.3);
    p.setPen(QPen(withAlpha(Qt::white, 90), 1.5));
    p.drawLine(QPointF(left - 12, top - 11), QPointF(right + 12, top - 11));
    // A reflection of the window on the polished top.
    QLinearGradient sheen(left, 0, right, 0);
    sheen.setColorAt(0, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.3, QColor(255, 255, 255, 60));
    sheen.setColorAt(0.5, QColor(255, 255, 255, 0));
    p.fillPath(topSurface, sheen);
}

// A close-up of one drawer pull: an oval stamped brass backplate with its
// bail handle on the mahogany drawer front.
void brassPull(QPainter &p)
{
    QPainterPath all;
    all.addRect(QRectF(0, 0, kWidth, kHeight));
    wood(p, all, kMahogany.lighter(110), false, 91, 0.6);
    // The drawer's lower edge and the rail below it.
    QPainterPath rail;
    rail.addRect(QRectF(0, 500, kWidth, 100));
    wood(p, rail, kMahogany.darker(115), false, 92, 0.5);
    p.setPen(QPen(QColor(20, 8, 4), 6));
    p.drawLine(0, 497, kWidth, 497);
    p.setPen(QPen(withAlpha(kMahogany.lighter(190), 200), 3));
    p.drawLine(0, 490, kWidth, 490);

    const QPointF c(400, 260);
    // The plate's shadow, then the plate: a raised oval with a stamped border.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawEllipse(c + QPointF(14, 16), 230, 160);
    QRadialGradient g(c - QPointF(70, 60), 300);
    g.setColorAt(0, kBrass.lighter(170));
    g.setColorAt(0.45, kBrass);
    g.setColorAt(1, kBrass.darker(200));
    p.setBrush(g);
    p.setPen(QPen(kBrass.darker(230), 2));
    p.drawEllipse(c, 230, 160);
    for (qreal k : {0.86, 0.80}) {
        p.setPen(QPen(k > 0.82 ? kBrass.darker(170) : kBrass.lighter(150), 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 230 * k, 160 * k);
    }
    // A stamped beading between the two rings.
    for (int i = 0; i < 48; ++i) {
        const qreal a = i * 6.2832 / 48;
        const QPointF b = c + QPointF(std::cos(a) * 230 * 0.93, std::sin(a) * 160 * 0.93);
        QRadialGradient bg(b - QPointF(2, 2), 6);
        bg.setColorAt(0, kBrass.lighter(180));
        bg.setColorAt(1, kBrass.darker(160));
        p.setPen(Qt::NoPen);
        p.setBrush(bg);
        p.drawEllipse(b, 5, 5);
    }
    // A rosette in the middle of the plate.
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(c);
        p.rotate(i * 45);
        QPainterPath petal;
        petal.moveTo(0, 0);
        petal.cubicTo(18, -20, 18, -52, 0, -66);
        petal.cubicTo(-18, -52, -18, -20, 0, 0);
        QLinearGradient pg(-18, 0, 18, 0);
        pg.setColorAt(0, kBrass.lighter(160));
        pg.setColorAt(1, kBrass.darker(170));
        p.setPen(QPen(kBrass.darker(200), 1));
        p.setBrush(pg);
        p.drawPath(petal);
        p.restore();
    }
    p.setBrush(kBrass.darker(130));
    p.drawEllipse(c, 14, 14);

    // The bail: posts through the plate and a swinging handle hanging from them.
    const QPointF postL(215, 250), postR(585, 250);
    QPainterPath bail;
    bail.moveTo(postL + QPointF(0, 10));
    bail.cubicTo(200, 580, 600, 580, postR.x(), postR.y() + 10);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 110), 24, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(bail.translated(12, 16));
    p.setPen(QPen(kBrass.darker(190), 24, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(bail);
    p.setPen(QPen(kBrass, 17, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(bail);
    p.setPen(QPen(kBrass.lighter(165), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(bail.translated(-3, -4));
    for (const QPointF &post : {postL, postR}) {
        QRadialGradient pg(post - QPointF(6, 6), 34);
        pg.setColorAt(0, kBrass.lighter(180));
        pg.setColorAt(1, kBrass.darker(190));
        p.setPen(QPen(kBrass.darker(230), 1.5));
        p.setBrush(pg);
        p.drawEllipse(post, 28, 28);
        p.setBrush(kBrass.darker(150));
        p.drawEllipse(post, 9, 9);
    }
    // Old polish left dark in the recesses.
    QRadialGradient grime(c, 240);
    grime.setColorAt(0.7, QColor(40, 25, 5, 0));
    grime.setColorAt(1, QColor(40, 25, 5, 70));
    p.setPen(Qt::NoPen);
    p.setBrush(grime);
    p.drawEllipse(c, 230, 160);
}

// A side chair seen from the front: a shaped crest rail with ears, a pierced
// splat, a slip seat in red damask and square legs joined by stretchers.
void sideChair(QPainter &p)
{
    const QColor w = kMahogany.darker(105);
    floorShadow(p, QPointF(410, 545), 210, 22, 130);

    // The back legs, farther away and so shorter, behind the seat.
    for (qreal x : {318.0, 482.0}) {
        QPainterPath leg;
        leg.addRect(QRectF(x - 9, 360, 18, 150));
        wood(p, leg, w.darker(150), true, 31, 0.3);
    }
    // Stretchers: the sides and the one between them.
    QPainterPath str;
    str.moveTo(262, 468);
    str.lineTo(318, 452);
    str.lineTo(318, 462);
    str.lineTo(262, 480);
    str.closeSubpath();
    str.moveTo(538, 468);
    str.lineTo(482, 452);
    str.lineTo(482, 462);
    str.lineTo(538, 480);
    str.closeSubpath();
    str.addRect(QRectF(290, 456, 220, 9));
    wood(p, str, w.darker(130), false, 32, 0.4);

    // The back: stiles, crest rail with ears, and the splat.
    auto stile = [&](qreal sign) {
        QPainterPath s;
        const qreal x = 400 + sign * 104;
        s.moveTo(x - 11, 352);
        s.cubicTo(x - 12, 260, x + sign * 6 - 10, 170, x + sign * 10 - 9, 96);
        s.lineTo(x + sign * 10 + 9, 96);
        s.cubicTo(x + sign * 6 + 10, 170, x + 12, 260, x + 11, 352);
        s.closeSubpath();
        wood(p, s, w, true, 33 + quint32(sign + 1), 0.55);
    };
    stile(-1);
    stile(1);

    // The splat: a vase outline pierced with scrolls and a central slot.
    QPainterPath splat;
    splat.moveTo(372, 345);
    splat.cubicTo(352, 300, 330, 250, 352, 200);
    splat.cubicTo(372, 160, 330, 140, 340, 112);
    splat.lineTo(460, 112);
    splat.cubicTo(470, 140, 428, 160, 448, 200);
    splat.cubicTo(470, 250, 448, 300, 428, 345);
    splat.closeSubpath();
    QPainterPath piercings;
    piercings.moveTo(392, 322);
    piercings.cubicTo(380, 290, 372, 250, 388, 215);
    piercings.cubicTo(396, 240, 396, 290, 392, 322);
    piercings.moveTo(408, 322);
    piercings.cubicTo(420, 290, 428, 250, 412, 215);
    piercings.cubicTo(404, 240, 404, 290, 408, 322);
    piercings.moveTo(368, 180);
    piercings.cubicTo(360, 160, 372, 140, 392, 135);
    piercings.cubicTo(388, 155, 384, 170, 368, 180);
    piercings.moveTo(432, 180);
    piercings.cubicTo(440, 160, 428, 140, 408, 135);
    piercings.cubicTo(412, 155, 416, 170, 432, 180);
    piercings.addEllipse(QPointF(400, 190), 7, 14);
    const QPainterPath pierced = splat.subtracted(piercings);
    wood(p, pierced, w.lighter(108), true, 36, 0.6);
    p.setPen(QPen(QColor(25, 10, 5, 180), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(pierced);

    QPainterPath crest;
    crest.moveTo(282, 104);
    crest.cubicTo(300, 80, 320, 92, 340, 96);
    crest.cubicTo(370, 100, 380, 78, 400, 78);
    crest.cubicTo(420, 78, 430, 100, 460, 96);
    crest.cubicTo(480, 92, 500, 80, 518, 104);
    crest.cubicTo(522, 112, 512, 122, 500, 118);
    crest.cubicTo(470, 114, 440, 120, 400, 118);
    crest.cubicTo(360, 120, 330, 114, 300, 118);
    crest.cubicTo(288, 122, 278, 112, 282, 104);
    crest.closeSubpath();
    wood(p, crest, w.lighter(112), false, 37, 0.7);
    p.setPen(QPen(withAlpha(Qt::white, 70), 1.5));
    p.drawPath(crest.translated(0, -1));

    // The shoe that holds the foot of the splat.
    QPainterPath shoe;
    shoe.addRect(QRectF(360, 342, 80, 12));
    wood(p, shoe, w, false, 38, 0.5);

    // The seat: the frame seen from above in perspective, the slip seat in it.
    QPainterPath seat;
    seat.moveTo(300, 352);
    seat.lineTo(500, 352);
    seat.lineTo(552, 392);
    seat.lineTo(248, 392);
    seat.closeSubpath();
    QLinearGradient fabric(0, 352, 0, 392);
    fabric.setColorAt(0, QColor(120, 20, 28));
    fabric.setColorAt(1, QColor(170, 35, 45));
    p.fillPath(seat, fabric);
    p.save();
    p.setClipPath(seat);
    // The damask pattern: small diamonds that catch the light.
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 24; ++col) {
            const QPointF m(250 + col * 13 + (row % 2) * 6.5, 355 + row * 7);
            QPainterPath d;
            d.moveTo(m + QPointF(0, -2.5));
            d.lineTo(m + QPointF(4, 0));
            d.lineTo(m + QPointF(0, 2.5));
            d.lineTo(m + QPointF(-4, 0));
            d.closeSubpath();
            p.fillPath(d, QColor(215, 90, 95, 90));
        }
    p.restore();
    // The fabric's rounded front edge over the rail.
    QPainterPath roll;
    roll.moveTo(248, 392);
    roll.lineTo(552, 392);
    roll.cubicTo(556, 398, 552, 404, 548, 404);
    roll.lineTo(252, 404);
    roll.cubicTo(248, 404, 244, 398, 248, 392);
    p.fillPath(roll, QColor(100, 15, 22));
    p.setPen(QPen(QColor(220, 170, 90), 1.5, Qt::DotLine));
    p.drawLine(QPointF(252, 403), QPointF(548, 403));

    // The front seat rail and the front legs, nearest to us.
    QPainterPath frontRail;
    frontRail.addRect(QRectF(246, 404, 308, 26));
    wood(p, frontRail, w, false, 39, 0.6);
    p.setPen(QPen(withAlpha(Qt::white, 60), 1.5));
    p.drawLine(QPointF(246, 405), QPointF(554, 405));
    for (qreal x : {262.0, 538.0}) {
        QPainterPath leg;
        leg.addRect(QRectF(x - 14, 404, 28, 140));
        wood(p, leg, w, true, 40 + quint32(x), 0.55);
        // A bead down the inside corner of each Marlborough leg.
        p.setPen(QPen(withAlpha(w.lighter(170), 140), 1.5));
        p.drawLine(QPointF(x + (x < 400 ? 9 : -9), 432), QPointF(x + (x < 400 ? 9 : -9), 540));
    }
}

// A tilt-top candle stand: a round top, a turned column and three legs.
void candleStand(QPainter &p)
{
    const QColor w = kMahogany.lighter(106);
    const qreal cx = 400;
    floorShadow(p, QPointF(cx + 10, 545), 230, 24, 120);

    // The legs: one to either side and one towards us, each a curved snake leg.
    auto leg = [&](qreal toX, qreal toY, qreal shade, quint32 seed) {
        const qreal dir = toX < cx ? -1 : (toX > cx ? 1 : 0);
        QPainterPath l;
        l.moveTo(cx - 18 + dir * 8, 430);
        l.cubicTo(cx - 18 + dir * 40, 470, toX - dir * 60 - 14, toY - 20, toX - 16, toY);
        l.lineTo(toX + 16, toY);
        l.cubicTo(toX - dir * 40 + 10, toY - 36, cx + 18 + dir * 36, 486, cx + 18 + dir * 8, 430);
        l.closeSubpath();
        wood(p, l, w.darker(shade), false, seed, 0.5);
        // The pad foot.
        p.setPen(Qt::NoPen);
        QRadialGradient g(QPointF(toX - 4, toY - 4), 24);
        g.setColorAt(0, w.lighter(120));
        g.setColorAt(1, w.darker(160));
        p.setBrush(g);
        p.drawEllipse(QPointF(toX, toY + 2), 20, 8);
    };
    leg(200, 530, 140, 51);
    leg(600, 530, 125, 52);

    // The column: a baluster with rings, turned from one piece.
    const std::vector<QPointF> column = {{16, 200}, {20, 214}, {14, 230}, {12, 280}, {18, 300}, {26, 340},
                                         {30, 372}, {26, 396}, {36, 410}, {36, 424}, {30, 440}};
    const QPainterPath col = turned(cx, column);
    wood(p, col, w, true, 53, 0.55);
    QLinearGradient shade(cx - 36, 0, cx + 36, 0);
    shade.setColorAt(0, QColor(0, 0, 0, 90));
    shade.setColorAt(0.35, QColor(255, 255, 255, 50));
    shade.setColorAt(1, QColor(0, 0, 0, 120));
    p.fillPath(col, shade);
    p.setPen(QPen(QColor(20, 8, 4, 150), 1));
    for (qreal y : {214.0, 300.0, 410.0})
        p.drawLine(QPointF(cx - 24, y), QPointF(cx + 24, y));

    leg(cx + 70, 565, 105, 54);

    // The top: a dished circle seen from above at a low angle.
    const QRectF topRect(cx - 190, 150, 380, 90);
    QPainterPath rim;
    rim.addEllipse(topRect.translated(0, 16));
    rim.addRect(QRectF(topRect.left(), topRect.center().y(), topRect.width(), 16));
    wood(p, rim, w.darker(125), false, 55, 0.4);
    QPainterPath top;
    top.addEllipse(topRect);
    wood(p, top, w.lighter(115), false, 56, 0.7);
    // The raised rim of the dish.
    p.setPen(QPen(w.darker(150), 4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(topRect.adjusted(12, 4, -12, -4));
    p.setPen(QPen(withAlpha(Qt::white, 80), 2));
    p.drawArc(topRect.adjusted(14, 6, -14, -6), 200 * 16, 140 * 16);
    QRadialGradient sheen(topRect.center() - QPointF(80, 20), 200);
    sheen.setColorAt(0, QColor(255, 255, 255, 70));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sheen);
    p.drawEllipse(topRect);
}

// ---------------------------------------------------------------------------
// Silver

// A teapot in profile with its spout to the left and a wooden handle to the right.
void teapot(QPainter &p)
{
    const qreal cx = 400;
    floorShadow(p, QPointF(cx + 20, 498), 200, 22, 150);

    // The handle, behind the body where it joins.
    QPainterPath handle;
    handle.moveTo(520, 265);
    handle.cubicTo(640, 240, 670, 330, 610, 400);
    handle.cubicTo(590, 425, 560, 440, 535, 445);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(20, 14, 10), 24, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(handle);
    p.setPen(QPen(QColor(80, 55, 40), 9, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(handle.translated(-4, -4));
    // Ivory insulators where the handle meets its silver sockets.
    for (const QPointF &at : {QPointF(528, 264), QPointF(540, 444)}) {
        p.setPen(QPen(QColor(90, 85, 70), 1));
        p.setBrush(QColor(235, 228, 205));
        p.drawEllipse(at, 12, 16);
    }

    // The spout: a swan neck rising from the lower body.
    QPainterPath spout;
    spout.moveTo(290, 420);
    spout.cubicTo(250, 400, 230, 360, 200, 300);
    spout.cubicTo(190, 280, 170, 262, 148, 255);
    spout.lineTo(160, 240);
    spout.cubicTo(190, 252, 215, 270, 240, 310);
    spout.cubicTo(262, 344, 280, 350, 300, 352);
    spout.closeSubpath();
    QLinearGradient sg(200, 240, 260, 420);
    sg.setColorAt(0, QColor(120, 124, 132));
    sg.setColorAt(0.3, QColor(240, 242, 248));
    sg.setColorAt(0.6, QColor(150, 154, 162));
    sg.setColorAt(1, QColor(70, 72, 80));
    p.setPen(QPen(QColor(30, 30, 35, 160), 1.2));
    p.setBrush(sg);
    p.drawPath(spout);

    // The body, the foot and the lid, turned.
    const std::vector<QPointF> body = {{70, 228}, {96, 236}, {124, 256}, {146, 300}, {152, 350},
                                       {142, 410}, {118, 446}, {92, 462}, {78, 468}};
    turnedMetal(p, cx, body, kSilver, {0});
    const std::vector<QPointF> foot = {{74, 466}, {80, 474}, {96, 486}, {100, 492}};
    turnedMetal(p, cx, foot, kSilver, {3});
    const std::vector<QPointF> lid = {{12, 176}, {18, 186}, {12, 196}, {22, 204}, {52, 214}, {72, 226}, {74, 232}};
    turnedMetal(p, cx, lid, kSilver, {6});
    // An ebony finial on the lid.
    p.setPen(Qt::NoPen);
    QRadialGradient fin(QPointF(cx - 4, 166), 18);
    fin.setColorAt(0, QColor(90, 70, 60));
    fin.setColorAt(1, QColor(15, 10, 8));
    p.setBrush(fin);
    p.drawEllipse(QPointF(cx, 168), 14, 12);

    // A reflected window on the shoulder and the table's reflection below.
    QPainterPath b = turned(cx, body);
    p.save();
    p.setClipPath(b);
    QRadialGradient hl(QPointF(cx - 70, 300), 60);
    hl.setColorAt(0, QColor(255, 255, 255, 170));
    hl.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(hl);
    p.drawEllipse(QPointF(cx - 70, 300), 40, 70);
    QLinearGradient table(0, 400, 0, 470);
    table.setColorAt(0, QColor(60, 35, 20, 0));
    table.setColorAt(1, QColor(60, 35, 20, 110));
    p.fillRect(QRectF(cx - 160, 400, 320, 70), table);
    p.restore();

    // An engraved monogram in a bright-cut cartouche.
    p.setPen(QPen(QColor(60, 62, 70), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(cx + 20, 345), 38, 46);
    QFont f("DejaVu Serif");
    f.setItalic(true);
    f.setPixelSize(54);
    p.setFont(f);
    p.setPen(QColor(55, 58, 66));
    p.drawText(QRectF(cx - 18, 300, 76, 90), Qt::AlignCenter, "E");
}

// One candlestick on a round stepped base, centred on `cx`, standing at y 540.
void candlestick(QPainter &p, qreal cx, qreal scale = 1)
{
    auto s = [&](qreal r, qreal y) { return QPointF(r * scale, 540 - (540 - y) * scale); };
    const std::vector<QPointF> stick = {s(40, 176), s(44, 182), s(30, 188), s(24, 200), s(28, 214), s(20, 232),
                                        s(16, 262), s(24, 300), s(34, 330), s(24, 352), s(16, 372), s(30, 388),
                                        s(20, 404), s(18, 430), s(34, 456), s(66, 486), s(80, 506), s(84, 522),
                                        s(86, 540)};
    floorShadow(p, QPointF(cx + 14 * scale, 540), 110 * scale, 14 * scale, 150);
    turnedMetal(p, cx, stick, kSilver.darker(104), {1, 9, 11, 16, 18});
    // A cream candle in the socket.
    const QRectF candle(cx - 17 * scale, 60 + (1 - scale) * 480, 34 * scale, 118 * scale);
    QLinearGradient cg(candle.left(), 0, candle.right(), 0);
    cg.setColorAt(0, QColor(215, 205, 175));
    cg.setColorAt(0.35, QColor(252, 248, 232));
    cg.setColorAt(1, QColor(190, 180, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(cg);
    p.drawRect(candle);
    p.setBrush(QColor(238, 232, 212));
    p.drawEllipse(QRectF(candle.left(), candle.top() - 4 * scale, candle.width(), 8 * scale));
    p.setPen(QPen(QColor(40, 35, 30), 2 * scale));
    p.drawLine(QPointF(cx, candle.top()), QPointF(cx + 1 * scale, candle.top() - 12 * scale));
}

// A baluster vase on a spreading foot, with a band of chased leaves at the shoulder.
void vase(QPainter &p)
{
    const qreal cx = 400;
    floorShadow(p, QPointF(cx + 16, 530), 150, 18, 150);
    const std::vector<QPointF> profile = {{84, 104}, {78, 112}, {60, 140}, {50, 180}, {58, 212}, {96, 262},
                                          {132, 330}, {140, 380}, {124, 430}, {82, 470}, {44, 486}, {40, 496},
                                          {62, 510}, {78, 524}, {80, 530}};
    turnedMetal(p, cx, profile, kSilver, {0, 10, 14});
    // The dark inside of the mouth.
    p.setPen(QPen(QColor(220, 222, 230), 2));
    QRadialGradient inside(QPointF(cx, 104), 84);
    inside.setColorAt(0, QColor(40, 40, 45));
    inside.setColorAt(1, QColor(110, 112, 120));
    p.setBrush(inside);
    p.drawEllipse(QRectF(cx - 82, 97, 164, 16));

    // Chased leaves around the shoulder, foreshortened towards the sides.
    const QPainterPath body = turned(cx, profile);
    p.save();
    p.setClipPath(body);
    for (int i = -7; i <= 7; ++i) {
        const qreal a = i * 0.2;
        const qreal x = cx + std::sin(a) * 104;
        const qreal squeeze = std::cos(a);
        p.save();
        p.translate(x, 262);
        p.scale(squeeze, 1);
        QPainterPath leaf;
        leaf.moveTo(0, 0);
        leaf.cubicTo(12, 14, 12, 34, 0, 46);
        leaf.cubicTo(-12, 34, -12, 14, 0, 0);
        p.setPen(QPen(QColor(50, 52, 60, 150), 1.4));
        p.setBrush(QColor(255, 255, 255, 40));
        p.drawPath(leaf);
        p.drawLine(QPointF(0, 4), QPointF(0, 42));
        p.restore();
    }
    QRadialGradient hl(QPointF(cx - 60, 350), 50);
    hl.setColorAt(0, QColor(255, 255, 255, 160));
    hl.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(hl);
    p.drawEllipse(QPointF(cx - 60, 350), 30, 80);
    p.restore();
}

// The underside of the teapot: turning rings in the silver and the marks
// struck into it.
void hallmarks(QPainter &p)
{
    QRadialGradient g(QPointF(300, 250), 700);
    g.setColorAt(0, QColor(225, 228, 235));
    g.setColorAt(0.5, QColor(165, 168, 176));
    g.setColorAt(1, QColor(95, 98, 106));
    p.fillRect(QRectF(0, 0, kWidth, kHeight), g);
    // Fine rings left by the lathe, centred below the frame.
    QRandomGenerator rng(71);
    for (int r = 300; r < 1100; r += 3) {
        p.setPen(QPen(QColor(rng.bounded(2) ? 255 : 60, rng.bounded(2) ? 255 : 60, 255, 18 + int(rng.bounded(20))), 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(400, 1100), r, r);
    }
    // Each mark is a punch: a sunken field, shadowed at its top and left.
    auto punch = [&](const QRectF &r, const QString &text, int pixelSize) {
        QPainterPath field;
        field.addRoundedRect(r, 8, 8);
        p.fillPath(field, QColor(120, 123, 130));
        p.setPen(QPen(QColor(50, 52, 58), 3));
        p.setBrush(Qt::NoBrush);
        p.drawLine(r.topLeft() + QPointF(6, 1), r.topRight() + QPointF(-6, 1));
        p.drawLine(r.topLeft() + QPointF(1, 6), r.bottomLeft() + QPointF(1, -6));
        p.setPen(QPen(QColor(245, 246, 250), 2));
        p.drawLine(r.bottomLeft() + QPointF(6, -1), r.bottomRight() + QPointF(-6, -1));
        p.drawLine(r.topRight() + QPointF(-1, 6), r.bottomRight() + QPointF(-1, -6));
        QFont f("DejaVu Serif");
        f.setBold(true);
        f.setPixelSize(pixelSize);
        // Struck letters fill their punch but never run over its edge.
        while (QFontMetricsF(f).horizontalAdvance(text) > r.width() - 24 && f.pixelSize() > 8)
            f.setPixelSize(f.pixelSize() - 1);
        p.setFont(f);
        p.setPen(QColor(235, 237, 242));
        p.drawText(r.translated(1.5, 1.5), Qt::AlignCenter, text);
        p.setPen(QColor(45, 47, 54));
        p.drawText(r, Qt::AlignCenter, text);
    };
    punch(QRectF(120, 150, 300, 80), "PELLEW & CO.", 40);
    punch(QRectF(450, 150, 230, 80), "STERLING", 40);
    punch(QRectF(300, 270, 140, 70), "1274", 42);
    // The maker's anchor in a shield.
    QPainterPath shield;
    shield.moveTo(470, 270);
    shield.lineTo(560, 270);
    shield.lineTo(560, 310);
    shield.cubicTo(560, 340, 530, 355, 515, 362);
    shield.cubicTo(500, 355, 470, 340, 470, 310);
    shield.closeSubpath();
    p.fillPath(shield, QColor(120, 123, 130));
    p.setPen(QPen(QColor(50, 52, 58), 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shield);
    QPainterPath anchor;
    anchor.moveTo(515, 285);
    anchor.lineTo(515, 345);
    anchor.moveTo(500, 296);
    anchor.lineTo(530, 296);
    anchor.moveTo(494, 325);
    anchor.cubicTo(496, 345, 534, 345, 536, 325);
    p.setPen(QPen(QColor(40, 42, 48), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(anchor);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(515, 281), 5, 5);
    // A scratched inventory number from an earlier owner.
    QFont f("DejaVu Sans");
    f.setPixelSize(26);
    f.setItalic(true);
    p.setFont(f);
    p.setPen(QColor(80, 82, 90, 170));
    p.drawText(QPointF(180, 470), "E 112");
}

// ---------------------------------------------------------------------------
// Pictures on the wall

struct LandscapeStyle {
    bool autumn = true;
    quint32 seed = 5;
};

// A river landscape: sky, distant hills, a river winding towards us, trees
// along its banks and cattle in the meadow.
void landscape(QPainter &p, const QRectF &r, const LandscapeStyle &style)
{
    p.save();
    p.setClipRect(r);
    p.translate(r.topLeft());
    p.scale(r.width() / 600, r.height() / 400);
    QRandomGenerator rng(style.seed);

    QLinearGradient sky(0, 0, 0, 210);
    sky.setColorAt(0, style.autumn ? QColor(90, 120, 160) : QColor(70, 125, 185));
    sky.setColorAt(0.7, style.autumn ? QColor(225, 205, 165) : QColor(190, 215, 230));
    sky.setColorAt(1, style.autumn ? QColor(240, 210, 150) : QColor(220, 230, 225));
    p.fillRect(QRectF(0, 0, 600, 230), sky);
    for (int i = 0; i < 14; ++i) {
        const QPointF c(rng.bounded(600.0), 30 + rng.bounded(110.0));
        QRadialGradient cl(c, 60);
        cl.setColorAt(0, QColor(255, 250, 240, 120));
        cl.setColorAt(1, QColor(255, 250, 240, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(cl);
        p.drawEllipse(c, 90, 26);
    }
    // Distant hills, blue with the air between.
    QPainterPath far;
    far.moveTo(0, 200);
    far.cubicTo(120, 150, 200, 170, 300, 185);
    far.cubicTo(400, 160, 500, 140, 600, 175);
    far.lineTo(600, 240);
    far.lineTo(0, 240);
    far.closeSubpath();
    p.fillPath(far, style.autumn ? QColor(130, 140, 160) : QColor(120, 150, 170));
    QPainterPath mid;
    mid.moveTo(0, 230);
    mid.cubicTo(150, 200, 250, 215, 380, 228);
    mid.cubicTo(470, 215, 540, 210, 600, 222);
    mid.lineTo(600, 400);
    mid.lineTo(0, 400);
    mid.closeSubpath();
    QLinearGradient meadow(0, 210, 0, 400);
    meadow.setColorAt(0, style.autumn ? QColor(150, 130, 70) : QColor(110, 150, 70));
    meadow.setColorAt(1, style.autumn ? QColor(90, 80, 35) : QColor(60, 100, 40));
    p.fillPath(mid, meadow);
    // The river, reflecting the sky.
    QPainterPath river;
    river.moveTo(300, 232);
    river.cubicTo(330, 250, 250, 270, 230, 300);
    river.cubicTo(200, 340, 320, 370, 300, 400);
    river.lineTo(420, 400);
    river.cubicTo(420, 360, 290, 330, 320, 300);
    river.cubicTo(345, 272, 365, 250, 316, 232);
    river.closeSubpath();
    QLinearGradient water(0, 230, 0, 400);
    water.setColorAt(0, QColor(235, 220, 185));
    water.setColorAt(1, QColor(110, 130, 150));
    p.fillPath(river, water);
    // Trees: clusters of dabs, warm in autumn.
    const std::vector<QColor> leaves = style.autumn
        ? std::vector<QColor>{QColor(190, 90, 30), QColor(210, 150, 40), QColor(150, 50, 25), QColor(120, 110, 40)}
        : std::vector<QColor>{QColor(60, 100, 40), QColor(90, 130, 50), QColor(40, 75, 35), QColor(110, 140, 60)};
    auto tree = [&](qreal x, qreal y, qreal size) {
        p.setPen(QPen(QColor(60, 40, 25), size / 12));
        p.drawLine(QPointF(x, y), QPointF(x, y - size * 0.6));
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 40; ++i) {
            const QColor c = leaves[size_t(rng.bounded(int(leaves.size())))];
            p.setBrush(withAlpha(c, 170));
            p.drawEllipse(QPointF(x + (rng.bounded(2.0) - 1) * size * 0.45, y - size * 0.7 + (rng.bounded(2.0) - 1) * size * 0.38),
                          size * 0.09 + rng.bounded(size * 0.06), size * 0.08 + rng.bounded(size * 0.05));
        }
    };
    for (int i = 0; i < 7; ++i)
        tree(20 + i * 28 + rng.bounded(10.0), 232 + rng.bounded(6.0), 40 + rng.bounded(20.0));
    for (int i = 0; i < 5; ++i)
        tree(400 + i * 40 + rng.bounded(12.0), 228 + rng.bounded(6.0), 36 + rng.bounded(18.0));
    tree(110, 330, 150);
    tree(520, 320, 120);
    // Cattle grazing by the water.
    for (const QPointF &cow : {QPointF(170, 300), QPointF(200, 310), QPointF(430, 318)}) {
        p.setBrush(QColor(120, 70, 40));
        p.drawEllipse(cow, 11, 6);
        p.drawEllipse(cow + QPointF(-12, 2), 4, 3.5);
        p.setBrush(QColor(235, 230, 215));
        p.drawEllipse(cow + QPointF(3, -1), 4, 3);
        p.setPen(QPen(QColor(70, 40, 25), 1.6));
        for (qreal lx : {-7.0, -3.0, 5.0, 8.0})
            p.drawLine(cow + QPointF(lx, 4), cow + QPointF(lx, 10));
        p.setPen(Qt::NoPen);
    }
    // Varnish gone a little yellow, and its craquelure.
    p.fillRect(QRectF(0, 0, 600, 400), QColor(190, 150, 60, 28));
    p.setPen(QPen(QColor(40, 30, 10, 40), 0.6));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 60; ++i) {
        QPointF a(rng.bounded(600.0), rng.bounded(400.0));
        QPainterPath crack;
        crack.moveTo(a);
        for (int k = 0; k < 5; ++k) {
            a += QPointF(rng.bounded(30.0) - 15, rng.bounded(30.0) - 15);
            crack.lineTo(a);
        }
        p.drawPath(crack);
    }
    p.restore();
}

// A harbour in watercolour: pale washes, a lighthouse on the point, a
// schooner under sail and the posts of an old pier.
void harbour(QPainter &p, const QRectF &r)
{
    p.save();
    p.setClipRect(r);
    p.translate(r.topLeft());
    p.scale(r.width() / 600, r.height() / 400);
    QRandomGenerator rng(29);
    p.fillRect(QRectF(0, 0, 600, 400), QColor(246, 240, 226));
    // Washes: soft overlapping bands of thin colour.
    auto wash = [&](const QRectF &band, const QColor &c, int passes) {
        for (int i = 0; i < passes; ++i) {
            const QPointF at(band.left() + rng.bounded(band.width()), band.center().y() + rng.bounded(band.height() / 4));
            const qreal rx = band.width() * (0.3 + rng.bounded(0.3)), ry = band.height() * 0.6;
            p.save();
            p.translate(at);
            p.scale(1, ry / rx);
            QRadialGradient g(QPointF(0, 0), rx);
            g.setColorAt(0, withAlpha(c, 70));
            g.setColorAt(1, withAlpha(c, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawEllipse(QPointF(0, 0), rx, rx);
            p.restore();
        }
    };
    wash(QRectF(0, -40, 600, 260), QColor(120, 160, 200), 10);
    wash(QRectF(0, 150, 600, 60), QColor(240, 200, 160), 5);
    // The far shore.
    QPainterPath shore;
    shore.moveTo(0, 215);
    shore.cubicTo(100, 205, 200, 212, 300, 214);
    shore.lineTo(300, 222);
    shore.lineTo(0, 222);
    shore.closeSubpath();
    p.fillPath(shore, QColor(120, 130, 140, 150));
    // The sea, with streaks of reflected light.
    QLinearGradient sea(0, 220, 0, 400);
    sea.setColorAt(0, QColor(120, 150, 170, 200));
    sea.setColorAt(1, QColor(60, 95, 120, 220));
    p.fillRect(QRectF(0, 220, 600, 180), sea);
    for (int i = 0; i < 70; ++i) {
        const qreal y = 225 + rng.bounded(170.0);
        const qreal x = rng.bounded(600.0);
        p.setPen(QPen(QColor(250, 248, 240, 120), 1 + (y - 220) / 80));
        p.drawLine(QPointF(x, y), QPointF(x + 10 + rng.bounded(30.0), y));
    }
    // The point with its lighthouse and keeper's house.
    QPainterPath point;
    point.moveTo(380, 222);
    point.cubicTo(430, 190, 520, 175, 600, 170);
    point.lineTo(600, 260);
    point.cubicTo(520, 250, 440, 240, 380, 222);
    p.fillPath(point, QColor(140, 120, 80, 210));
    p.fillRect(QRectF(540, 100, 24, 80), QColor(245, 245, 240));
    p.fillRect(QRectF(540, 100, 8, 80), QColor(200, 200, 205));
    p.fillRect(QRectF(536, 86, 32, 16), QColor(170, 50, 40));
    p.fillRect(QRectF(542, 72, 20, 14), QColor(60, 60, 60));
    p.fillRect(QRectF(490, 150, 40, 26), QColor(235, 230, 220));
    QPainterPath roof;
    roof.moveTo(486, 150);
    roof.lineTo(510, 132);
    roof.lineTo(534, 150);
    roof.closeSubpath();
    p.fillPath(roof, QColor(110, 60, 50));
    // A schooner: dark hull, two masts and pale sails.
    QPainterPath hull;
    hull.moveTo(120, 262);
    hull.lineTo(250, 262);
    hull.lineTo(236, 278);
    hull.lineTo(134, 278);
    hull.closeSubpath();
    p.fillPath(hull, QColor(50, 45, 45));
    p.setPen(QPen(QColor(60, 50, 40), 2));
    p.drawLine(QPointF(160, 262), QPointF(160, 150));
    p.drawLine(QPointF(205, 262), QPointF(205, 135));
    for (const auto &[mast, top, tipX] : {std::tuple{160.0, 152.0, 124.0}, std::tuple{205.0, 137.0, 168.0}}) {
        QPainterPath sail;
        sail.moveTo(mast - 2, top);
        sail.lineTo(mast - 2, 256);
        sail.lineTo(tipX, 256);
        sail.closeSubpath();
        p.fillPath(sail, QColor(250, 246, 232, 230));
        p.setPen(QPen(QColor(150, 140, 120), 1));
        p.drawPath(sail);
    }
    QPainterPath jib;
    jib.moveTo(207, 140);
    jib.lineTo(262, 258);
    jib.lineTo(210, 256);
    jib.closeSubpath();
    p.fillPath(jib, QColor(245, 240, 225, 230));
    // The posts of the old pier in the foreground, and gulls.
    for (int i = 0; i < 8; ++i) {
        const qreal x = 20 + i * 34, top = 300 + i * 4;
        p.fillRect(QRectF(x, top, 9, 400 - top), QColor(70, 55, 45, 220));
    }
    p.setPen(QPen(QColor(70, 70, 80), 1.5));
    for (const QPointF &gull : {QPointF(330, 90), QPointF(360, 110), QPointF(300, 125)}) {
        QPainterPath g;
        g.moveTo(gull + QPointF(-9, 0));
        g.quadTo(gull + QPointF(-4, -6), gull);
        g.quadTo(gull + QPointF(4, -6), gull + QPointF(9, 0));
        p.drawPath(g);
    }
    // The paper's grain shows through.
    for (int i = 0; i < 1500; ++i) {
        p.setPen(QPen(QColor(255, 255, 255, 40), 1));
        p.drawPoint(QPointF(rng.bounded(600.0), rng.bounded(400.0)));
    }
    p.restore();
}

// A frame around `outer`, its moulding `width` wide, with the light from the
// upper left: each side a trapezoid in its own shade of the gilt.
void frame(QPainter &p, const QRectF &outer, qreal width, const QColor &gilt, bool ornate)
{
    const QRectF inner = outer.adjusted(width, width, -width, -width);
    auto side = [&](const QPointF &a, const QPointF &b, const QPointF &c, const QPointF &d, qreal light, bool vertical) {
        QPainterPath s;
        s.moveTo(a);
        s.lineTo(b);
        s.lineTo(c);
        s.lineTo(d);
        s.closeSubpath();
        QLinearGradient g = vertical ? QLinearGradient(a.x(), 0, d.x(), 0) : QLinearGradient(0, a.y(), 0, d.y());
        const QColor base = light > 1 ? gilt.lighter(int(100 * light)) : gilt.darker(int(100 / light));
        g.setColorAt(0, base.darker(140));
        g.setColorAt(0.3, base.lighter(130));
        g.setColorAt(0.55, base);
        g.setColorAt(0.8, base.darker(130));
        g.setColorAt(1, base.lighter(115));
        p.fillPath(s, g);
    };
    side(outer.topLeft(), outer.topRight(), inner.topRight(), inner.topLeft(), 1.25, false);
    side(outer.bottomLeft(), outer.bottomRight(), inner.bottomRight(), inner.bottomLeft(), 0.7, false);
    side(outer.topLeft(), outer.bottomLeft(), inner.bottomLeft(), inner.topLeft(), 1.1, true);
    side(outer.topRight(), outer.bottomRight(), inner.bottomRight(), inner.topRight(), 0.8, true);
    p.setPen(QPen(gilt.darker(250), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(outer);
    p.drawRect(inner);
    p.drawLine(outer.topLeft(), inner.topLeft());
    p.drawLine(outer.topRight(), inner.topRight());
    p.drawLine(outer.bottomLeft(), inner.bottomLeft());
    p.drawLine(outer.bottomRight(), inner.bottomRight());
    if (!ornate)
        return;
    // Cast ornaments at the corners and a bead along the sight edge.
    for (const QPointF &c : {outer.topLeft(), outer.topRight(), outer.bottomLeft(), outer.bottomRight()}) {
        const QPointF at = c + QPointF(c.x() < outer.center().x() ? width * 0.5 : -width * 0.5,
                                       c.y() < outer.center().y() ? width * 0.5 : -width * 0.5);
        QRadialGradient g(at - QPointF(width * 0.12, width * 0.12), width * 0.45);
        g.setColorAt(0, gilt.lighter(160));
        g.setColorAt(1, gilt.darker(170));
        p.setPen(QPen(gilt.darker(220), 1));
        p.setBrush(g);
        for (int k = 0; k < 4; ++k) {
            p.save();
            p.translate(at);
            p.rotate(45 + k * 90);
            p.drawEllipse(QRectF(-width * 0.1, -width * 0.42, width * 0.2, width * 0.42));
            p.restore();
        }
        p.drawEllipse(at, width * 0.12, width * 0.12);
    }
    p.setPen(QPen(gilt.lighter(150), 2, Qt::DotLine));
    p.drawRect(inner.adjusted(-5, -5, 5, 5));
}

// The oil painting in its gilt frame, hanging on a wall, filling `outer`.
void framedLandscape(QPainter &p, const QRectF &outer, const LandscapeStyle &style, bool ornate)
{
    wallShadow(p, outer, outer.width() / 50);
    const qreal w = outer.width() * (ornate ? 0.1 : 0.07);
    frame(p, outer, w, kGilt, ornate);
    const QRectF sight = outer.adjusted(w, w, -w, -w);
    landscape(p, sight, style);
    // The signature, lower right.
    QFont f("DejaVu Serif");
    f.setItalic(true);
    f.setPixelSize(std::max(6, int(sight.height() / 26)));
    p.setFont(f);
    p.setPen(QColor(70, 30, 20, 200));
    p.drawText(QRectF(sight.left(), sight.bottom() - sight.height() / 12, sight.width() * 0.97, sight.height() / 14),
               Qt::AlignRight | Qt::AlignVCenter, "E.M. Carrow");
}

// The watercolour behind glass: a narrow frame, a cream mat with a bevelled opening.
void framedHarbour(QPainter &p, const QRectF &outer)
{
    wallShadow(p, outer, 12);
    frame(p, outer, 26, QColor(60, 45, 35), false);
    const QRectF mat = outer.adjusted(26, 26, -26, -26);
    p.fillRect(mat, QColor(240, 234, 218));
    const QRectF opening = mat.adjusted(60, 55, -60, -65);
    p.fillRect(opening.adjusted(-6, -6, 6, 6), QColor(252, 250, 244));
    p.setPen(QPen(QColor(200, 190, 170), 1));
    p.drawRect(opening.adjusted(-6, -6, 6, 6));
    harbour(p, opening);
    // The glass catches the window.
    QLinearGradient glare(outer.left(), outer.top(), outer.right(), outer.bottom());
    glare.setColorAt(0.15, QColor(255, 255, 255, 0));
    glare.setColorAt(0.25, QColor(255, 255, 255, 45));
    glare.setColorAt(0.35, QColor(255, 255, 255, 0));
    p.fillRect(mat, glare);
    QFont f("DejaVu Serif");
    f.setItalic(true);
    f.setPixelSize(13);
    p.setFont(f);
    p.setPen(QColor(90, 80, 70));
    p.drawText(QRectF(opening.left(), opening.bottom() + 10, opening.width(), 24), Qt::AlignRight, "H.A. Marsh");
}

// The back of the oil painting: the stretcher and its keys, the canvas, the
// hanging wire and an old gallery label.
void paintingVerso(QPainter &p)
{
    backdrop(p, 600, QColor(90, 95, 100), QColor(90, 95, 100));
    const QRectF outer(70, 40, 660, 520);
    // The back of the frame.
    QPainterPath back;
    back.addRect(outer);
    back.addRect(outer.adjusted(46, 46, -46, -46));
    back.setFillRule(Qt::OddEvenFill);
    wood(p, back, QColor(90, 70, 50), false, 81, 0.4);
    // The canvas seen from behind: coarse linen, browned with age.
    const QRectF canvas = outer.adjusted(46, 46, -46, -46);
    p.fillRect(canvas, QColor(196, 172, 130));
    QRandomGenerator rng(82);
    for (qreal y = canvas.top(); y < canvas.bottom(); y += 3) {
        p.setPen(QPen(QColor(150, 125, 85, 40 + int(rng.bounded(40))), 1));
        p.drawLine(QPointF(canvas.left(), y), QPointF(canvas.right(), y));
    }
    for (qreal x = canvas.left(); x < canvas.right(); x += 3) {
        p.setPen(QPen(QColor(225, 205, 165, 30 + int(rng.bounded(30))), 1));
        p.drawLine(QPointF(x, canvas.top()), QPointF(x, canvas.bottom()));
    }
    // The stretcher: four bars and a cross bar, with wedges in the corners.
    const QColor pine(205, 170, 115);
    const qreal bar = 42;
    QPainterPath bars;
    bars.addRect(QRectF(canvas.left(), canvas.top(), canvas.width(), bar));
    bars.addRect(QRectF(canvas.left(), canvas.bottom() - bar, canvas.width(), bar));
    bars.addRect(QRectF(canvas.left(), canvas.top(), bar, canvas.height()));
    bars.addRect(QRectF(canvas.right() - bar, canvas.top(), bar, canvas.height()));
    bars.addRect(QRectF(canvas.center().x() - bar / 2, canvas.top(), bar, canvas.height()));
    bars.setFillRule(Qt::WindingFill);
    wood(p, bars.simplified(), pine, false, 83, 0.5);
    p.setPen(QPen(QColor(120, 90, 50), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(bars.simplified());
    for (const QPointF &c : {canvas.topLeft() + QPointF(bar, bar), canvas.topRight() + QPointF(-bar, bar),
                             canvas.bottomLeft() + QPointF(bar, -bar), canvas.bottomRight() + QPointF(-bar, -bar)}) {
        QPainterPath key;
        const qreal sx = c.x() < canvas.center().x() ? 1 : -1, sy = c.y() < canvas.center().y() ? 1 : -1;
        key.moveTo(c);
        key.lineTo(c + QPointF(sx * 26, 0));
        key.lineTo(c + QPointF(0, sy * 26));
        key.closeSubpath();
        p.fillPath(key, QColor(170, 135, 85));
        p.drawPath(key);
    }
    // The hanging wire between two screw eyes.
    const QPointF eyeL(outer.left() + 23, outer.top() + 170), eyeR(outer.right() - 23, outer.top() + 170);
    p.setPen(QPen(QColor(140, 140, 135), 2.5));
    for (const QPointF &e : {eyeL, eyeR})
        p.drawEllipse(e, 7, 7);
    QPainterPath wire;
    wire.moveTo(eyeL);
    wire.quadTo(QPointF(outer.center().x(), outer.top() + 80), eyeR);
    p.setPen(QPen(QColor(170, 170, 165), 2));
    p.drawPath(wire);
    // The gallery label, a little askew, foxed with age.
    p.save();
    p.translate(canvas.center() + QPointF(-150, 70));
    p.rotate(-3);
    const QRectF label(-110, -70, 220, 140);
    p.fillRect(label.translated(4, 4), QColor(0, 0, 0, 60));
    p.fillRect(label, QColor(236, 224, 196));
    for (int i = 0; i < 30; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 120, 60, 40 + int(rng.bounded(50))));
        p.drawEllipse(QPointF(label.left() + rng.bounded(label.width()), label.top() + rng.bounded(label.height())),
                      1 + rng.bounded(3.0), 1 + rng.bounded(3.0));
    }
    p.setPen(QPen(QColor(60, 50, 40), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(label.adjusted(6, 6, -6, -6));
    QFont f("DejaVu Serif");
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(50, 40, 30));
    p.drawText(QRectF(label.left(), label.top() + 12, label.width(), 22), Qt::AlignCenter, "WHITCOMBE GALLERY");
    f.setBold(false);
    f.setPixelSize(11);
    p.setFont(f);
    p.drawText(QRectF(label.left(), label.top() + 32, label.width(), 16), Qt::AlignCenter, "Fine Paintings  -  Boston");
    f.setItalic(true);
    f.setPixelSize(14);
    p.setFont(f);
    p.setPen(QColor(40, 40, 90));
    p.drawText(QRectF(label.left() + 16, label.top() + 58, label.width() - 32, 20), Qt::AlignLeft, "No. 1142");
    p.drawText(QRectF(label.left() + 16, label.top() + 78, label.width() - 32, 20), Qt::AlignLeft, "E. M. Carrow");
    p.drawText(QRectF(label.left() + 16, label.top() + 98, label.width() - 32, 20), Qt::AlignLeft,
               "Autumn on the Housatonic");
    p.restore();
    // An inventory number in chalk on the top bar.
    QFont chalk("DejaVu Sans");
    chalk.setPixelSize(26);
    p.setFont(chalk);
    p.setPen(QColor(250, 250, 245, 200));
    p.drawText(QPointF(canvas.left() + 80, canvas.top() + 30), "E 47");
}

// ---------------------------------------------------------------------------
// The room

// The dining room as found: the chest against the wall under the oil
// painting, the candlesticks on the chest, a window to the left.
void diningRoom(QPainter &p)
{
    // Painted wall above a panelled dado and a board floor.
    QLinearGradient wall(0, 0, kWidth, 0);
    wall.setColorAt(0, QColor(200, 205, 180));
    wall.setColorAt(1, QColor(150, 155, 130));
    p.fillRect(QRectF(0, 0, kWidth, 400), wall);
    QLinearGradient dado(0, 400, 0, 470);
    dado.setColorAt(0, QColor(235, 232, 220));
    dado.setColorAt(1, QColor(200, 196, 182));
    p.fillRect(QRectF(0, 380, kWidth, 90), dado);
    p.setPen(QPen(QColor(160, 155, 140), 2));
    p.drawLine(0, 382, kWidth, 382);
    for (int x = 20; x < kWidth; x += 130)
        p.drawRect(QRectF(x, 395, 110, 62));
    QPainterPath floor;
    floor.addRect(QRectF(0, 470, kWidth, 130));
    wood(p, floor, QColor(150, 100, 55), false, 61, 0.5);
    p.setPen(QPen(QColor(70, 45, 25, 160), 1.5));
    for (int i = -12; i <= 12; ++i)
        p.drawLine(QPointF(400 + i * 40, 470), QPointF(400 + i * 110, 600));
    p.fillRect(QRectF(0, 462, kWidth, 10), QColor(235, 232, 222));

    // The window with its curtains, and the light falling from it.
    p.fillRect(QRectF(30, 70, 150, 290), QColor(235, 232, 222));
    QLinearGradient sky(0, 85, 0, 345);
    sky.setColorAt(0, QColor(170, 200, 230));
    sky.setColorAt(1, QColor(230, 240, 245));
    p.fillRect(QRectF(42, 84, 126, 262), sky);
    p.setPen(QPen(QColor(235, 232, 222), 5));
    p.drawLine(105, 84, 105, 346);
    for (int y = 150; y < 346; y += 66)
        p.drawLine(42, y, 168, y);
    for (qreal x : {18.0, 162.0}) {
        QPainterPath curtain;
        curtain.moveTo(x, 60);
        curtain.lineTo(x + 40, 60);
        curtain.cubicTo(x + 30, 200, x + 46, 300, x + 36, 380);
        curtain.lineTo(x - 4, 380);
        curtain.cubicTo(x + 4, 300, x - 8, 200, x, 60);
        QLinearGradient cg(x, 0, x + 40, 0);
        cg.setColorAt(0, QColor(110, 30, 35));
        cg.setColorAt(0.5, QColor(170, 55, 60));
        cg.setColorAt(1, QColor(100, 25, 30));
        p.fillPath(curtain, cg);
    }
    QRadialGradient light(QPointF(120, 300), 500);
    light.setColorAt(0, QColor(255, 250, 230, 50));
    light.setColorAt(1, QColor(0, 0, 0, 60));
    p.fillRect(QRectF(0, 0, kWidth, kHeight), light);

    // The chest, drawn at a third of its own picture's size.
    p.save();
    p.translate(300, 310);
    p.scale(0.46, 0.46);
    chest(p, ChestStyle{});
    p.restore();
    // The candlesticks on its top, a little back from the front edge.
    p.save();
    p.translate(300, 310 + 0.46 * 140 - 0.2 * 540);
    p.scale(0.2, 0.2);
    candlestick(p, 700);
    candlestick(p, 1350);
    p.restore();
    // The painting above.
    framedLandscape(p, QRectF(360, 60, 240, 180), LandscapeStyle{}, true);
    // A side chair beside the chest.
    p.save();
    p.translate(520, 322);
    p.scale(0.42, 0.42);
    sideChair(p);
    p.restore();
}

} // namespace

void writeSamplePictures(const QString &folder)
{
    const QString dir = folder + '/';
    const QColor studioWall(205, 200, 190), studioFloor(120, 110, 100);

    picture(dir + "chest.jpg", [&](QPainter &p) {
        backdrop(p, 470, studioWall, QColor(150, 140, 125));
        chest(p, ChestStyle{});
    });
    picture(dir + "chest_brasses.jpg", [](QPainter &p) { brassPull(p); });
    picture(dir + "chairs.jpg", [&](QPainter &p) {
        backdrop(p, 470, QColor(190, 195, 200), QColor(140, 135, 130));
        sideChair(p);
    });
    picture(dir + "candlestand.jpg", [&](QPainter &p) {
        backdrop(p, 470, studioWall, QColor(150, 140, 125));
        candleStand(p);
    });
    picture(dir + "teapot.jpg", [&](QPainter &p) {
        backdrop(p, 420, QColor(70, 80, 95), QColor(110, 70, 45));
        teapot(p);
    });
    picture(dir + "hallmarks.jpg", [](QPainter &p) { hallmarks(p); });
    picture(dir + "candlesticks.jpg", [&](QPainter &p) {
        backdrop(p, 480, QColor(70, 80, 95), QColor(110, 70, 45));
        candlestick(p, 270);
        candlestick(p, 530);
    });
    picture(dir + "vase.jpg", [&](QPainter &p) {
        backdrop(p, 470, QColor(80, 70, 85), QColor(125, 115, 105));
        vase(p);
    });
    picture(dir + "carrow_landscape.jpg", [&](QPainter &p) {
        backdrop(p, 600, QColor(150, 160, 150), QColor(150, 160, 150));
        framedLandscape(p, QRectF(70, 60, 660, 480), LandscapeStyle{}, true);
    });
    picture(dir + "carrow_verso.jpg", [](QPainter &p) { paintingVerso(p); });
    picture(dir + "marsh_harbor.jpg", [&](QPainter &p) {
        backdrop(p, 600, QColor(175, 180, 185), QColor(175, 180, 185));
        framedHarbour(p, QRectF(110, 50, 580, 500));
    });
    picture(dir + "dining_room.jpg", [](QPainter &p) { diningRoom(p); });

    // The comparables: pieces like ours, photographed elsewhere.
    picture(dir + "comp_chest.jpg", [&](QPainter &p) {
        backdrop(p, 470, QColor(175, 175, 175), studioFloor);
        ChestStyle style;
        style.wood = QColor(125, 60, 30);
        style.drawers = 3;
        style.frenchFeet = false;
        style.seed = 41;
        chest(p, style);
    });
    picture(dir + "comp_landscape.jpg", [&](QPainter &p) {
        backdrop(p, 600, QColor(120, 110, 100), QColor(120, 110, 100));
        LandscapeStyle style;
        style.autumn = false;
        style.seed = 17;
        framedLandscape(p, QRectF(100, 80, 600, 440), style, false);
    });
}

} // namespace install
