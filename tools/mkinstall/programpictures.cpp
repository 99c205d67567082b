// The program's own pictures, drawn here as the sample pictures are: the
// splash picture "tavr.jpg", the window icon "tavr.ico" (and "tavr.png", the
// icon the desktop's launcher shows) and the main window's background
// "back2.gif". Qt writes no GIF, so a small GIF writer is kept here.

#include "installation.h"

#include "common/errors.h"

#include <QFile>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cstdint>
#include <vector>

namespace install {

namespace {

const QColor kNavy(28, 46, 84);
const QColor kGold(201, 162, 74);
const QColor kCream(246, 240, 226);

void fail(const QString &path)
{
    throw common::Error("Cannot write " + path.toStdString());
}

// The emblem: a gilt magnifying glass over a small framed picture, drawn in
// a square of side `s` at the painter's origin.
void emblem(QPainter &p, qreal s)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient disc(QPointF(s * 0.4, s * 0.35), s * 0.7);
    disc.setColorAt(0, kNavy.lighter(140));
    disc.setColorAt(1, kNavy);
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.18, s * 0.18);
    // The framed picture.
    const QRectF frame(s * 0.16, s * 0.2, s * 0.5, s * 0.42);
    p.setBrush(kGold);
    p.drawRect(frame);
    const QRectF canvas = frame.adjusted(s * 0.05, s * 0.05, -s * 0.05, -s * 0.05);
    QLinearGradient sky(canvas.topLeft(), canvas.bottomLeft());
    sky.setColorAt(0, QColor(150, 190, 220));
    sky.setColorAt(1, QColor(230, 215, 170));
    p.setBrush(sky);
    p.drawRect(canvas);
    QPainterPath hills;
    hills.moveTo(canvas.bottomLeft());
    hills.cubicTo(canvas.left() + canvas.width() * 0.3, canvas.center().y(), canvas.left() + canvas.width() * 0.6,
                  canvas.bottom(), canvas.right(), canvas.center().y() + canvas.height() * 0.1);
    hills.lineTo(canvas.bottomRight());
    hills.closeSubpath();
    p.setBrush(QColor(80, 120, 70));
    p.drawPath(hills);
    // The glass.
    const QPointF centre(s * 0.6, s * 0.58);
    const qreal r = s * 0.2;
    p.setBrush(QColor(255, 255, 255, 70));
    p.setPen(QPen(kGold, s * 0.055));
    p.drawEllipse(centre, r, r);
    p.setPen(QPen(kGold, s * 0.09, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre + QPointF(r * 0.72, r * 0.72), QPointF(s * 0.88, s * 0.88));
    p.restore();
}

QImage iconImage(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    emblem(p, side);
    p.end();
    return image;
}

void splash(const QString &path)
{
    QImage image(560, 340, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient ground(0, 0, 0, image.height());
    ground.setColorAt(0, kCream);
    ground.setColorAt(1, kCream.darker(112));
    p.fillRect(image.rect(), ground);
    p.setPen(QPen(kGold, 4));
    p.drawRect(QRectF(image.rect()).adjusted(6, 6, -6, -6));
    p.translate(40, 70);
    emblem(p, 150);
    p.resetTransform();
    QFont title("DejaVu Serif");
    title.setPixelSize(38);
    title.setBold(true);
    p.setFont(title);
    p.setPen(kNavy);
    p.drawText(QRectF(215, 80, 320, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tavrell"));
    QFont edition("DejaVu Serif");
    edition.setPixelSize(24);
    p.setFont(edition);
    p.drawText(QRectF(215, 130, 320, 36), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ostrand Edition"));
    QFont line("DejaVu Sans");
    line.setPixelSize(15);
    p.setFont(line);
    p.setPen(kNavy.lighter(150));
    p.drawText(QRectF(215, 175, 320, 50), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("Appraisals of fine art, antiques, collectibles and household contents"));
    p.setPen(QPen(kGold, 2));
    p.drawLine(QPointF(215, 170), QPointF(520, 170));
    p.end();
    if (!image.save(path, "JPG", 92))
        fail(path);
}

QImage background()
{
    QImage image(1280, 800, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wash(0, 0, image.width(), image.height());
    wash.setColorAt(0, QColor(226, 232, 240));
    wash.setColorAt(1, QColor(196, 207, 222));
    p.fillRect(image.rect(), wash);
    // A quiet pattern of fine diagonal lines, and the emblem faintly in the corner.
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    for (int x = -image.height(); x < image.width(); x += 24)
        p.drawLine(x, image.height(), x + image.height(), 0);
    p.setOpacity(0.18);
    p.translate(image.width() - 300, image.height() - 300);
    emblem(p, 240);
    p.end();
    return image;
}

// A GIF89a with one image: the picture reduced to 256 colours, LZW-coded.
class GifWriter {
public:
    explicit GifWriter(const QImage &source)
        : image_(source.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither | Qt::PreferDither))
    {
    }

    QByteArray bytes()
    {
        QByteArray out("GIF89a");
        word(out, image_.width());
        word(out, image_.height());
        out.append(char(0xF7)); // a global table of 256 colours, 8 bits each
        out.append(char(0));
        out.append(char(0));
        QList<QRgb> colours = image_.colorTable();
        colours.resize(256, qRgb(0, 0, 0));
        for (QRgb c : colours) {
            out.append(char(qRed(c)));
            out.append(char(qGreen(c)));
            out.append(char(qBlue(c)));
        }
        out.append(char(0x2C));
        word(out, 0);
        word(out, 0);
        word(out, image_.width());
        word(out, image_.height());
        out.append(char(0));
        out.append(char(8)); // the smallest code size
        const QByteArray data = lzw();
        for (qsizetype at = 0; at < data.size(); at += 255) {
            const qsizetype n = std::min<qsizetype>(255, data.size() - at);
            out.append(char(n));
            out.append(data.mid(at, n));
        }
        out.append(char(0));
        out.append(char(0x3B));
        return out;
    }

private:
    static void word(QByteArray &out, int v)
    {
        out.append(char(v & 0xFF));
        out.append(char((v >> 8) & 0xFF));
    }

    void put(int code)
    {
        bits_ |= uint32_t(code) << count_;
        count_ += size_;
        while (count_ >= 8) {
            data_.append(char(bits_ & 0xFF));
            bits_ >>= 8;
            count_ -= 8;
        }
    }

    void reset()
    {
        std::fill(table_.begin(), table_.end(), uint16_t(0));
        next_ = kFirst;
        size_ = 9;
    }

    QByteArray lzw()
    {
        table_.assign(4096 * 256, 0);
        reset();
        put(kClear);
        int prefix = -1;
        for (int y = 0; y < image_.height(); ++y) {
            const uchar *line = image_.constScanLine(y);
            for (int x = 0; x < image_.width(); ++x) {
                const int k = line[x];
                if (prefix < 0) {
                    prefix = k;
                    continue;
                }
                const uint16_t known = table_[size_t(prefix) * 256 + size_t(k)];
                if (known) {
                    prefix = known;
                    continue;
                }
                put(prefix);
                if (next_ < 4096) {
                    if (next_ == (1 << size_))
                        ++size_;
                    table_[size_t(prefix) * 256 + size_t(k)] = uint16_t(next_++);
                } else {
                    put(kClear);
                    reset();
                }
                prefix = k;
            }
        }
        if (prefix >= 0)
            put(prefix);
        put(kEnd);
        if (count_ > 0)
            data_.append(char(bits_ & 0xFF));
        return data_;
    }

    static constexpr int kClear = 256;
    static constexpr int kEnd = 257;
    static constexpr int kFirst = 258;
    QImage image_;
    std::vector<uint16_t> table_;
    int next_ = kFirst;
    int size_ = 9;
    uint32_t bits_ = 0;
    int count_ = 0;
    QByteArray data_;
};

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        fail(path);
}

} // namespace

void writeProgramPictures(const QString &folder)
{
    splash(folder + "/tavr.jpg");
    if (!iconImage(48).save(folder + "/tavr.ico", "ICO"))
        fail(folder + "/tavr.ico");
    if (!iconImage(256).save(folder + "/tavr.png", "PNG"))
        fail(folder + "/tavr.png");
    writeFile(folder + "/back2.gif", GifWriter(background()).bytes());
}

} // namespace install
