#include "common/forms/fitting.h"

#include <algorithm>

#include <QApplication>
#include <QDate>
#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>

namespace common::forms {

namespace {

constexpr const char *kLongest = "longestValue";
constexpr const char *kStart = "startShown";

// The few pixels QLineEdit keeps on either side of its text.
constexpr int kInnerMargin = 2;

QStyleOptionFrame frameOption(const QLineEdit *box)
{
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = box->rect();
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    if (box->isReadOnly())
        opt.state |= QStyle::State_ReadOnly;
    opt.features = QStyleOptionFrame::None;
    return opt;
}

void applyWidth(QLineEdit *box)
{
    QString longest = box->property(kLongest).toString();
    const QString start = box->property(kStart).toString();
    if (box->fontMetrics().horizontalAdvance(start) > box->fontMetrics().horizontalAdvance(longest))
        longest = start;
    if (longest.isEmpty())
        return;
    const QMargins text = box->textMargins();
    const QMargins contents = box->contentsMargins();
    const int inner = box->fontMetrics().horizontalAdvance(longest) + 2 * kInnerMargin + text.left() + text.right() +
                      contents.left() + contents.right() + 1;
    const QStyleOptionFrame opt = frameOption(box);
    const QSize needed =
        box->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(inner, box->sizeHint().height()), box);
    if (box->minimumWidth() < needed.width())
        box->setMinimumWidth(needed.width());
}

// Fits the box again when its font or style changes.
class Refit : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
            event->type() == QEvent::Polish)
            if (auto *box = qobject_cast<QLineEdit *>(watched))
                applyWidth(box);
        return false;
    }
};

void watchForRefit(QLineEdit *box)
{
    if (!box->property("refitWatched").toBool()) {
        box->setProperty("refitWatched", true);
        box->installEventFilter(new Refit(box));
    }
}

// Windows grow to their titles when they show or retitle.
// The columns a user or the window sizes (not those stretched or fitted to
// their contents by the header itself) get room for their captions.
void widenColumns(QHeaderView *header)
{
    if (header->orientation() != Qt::Horizontal || !header->model())
        return;
    for (int i = 0; i < header->count(); ++i) {
        const QHeaderView::ResizeMode mode = header->sectionResizeMode(i);
        if (header->isSectionHidden(i) || (mode != QHeaderView::Interactive && mode != QHeaderView::Fixed))
            continue;
        if (const int needed = headerWidth(header, i); header->sectionSize(i) < needed)
            header->resizeSection(i, needed);
    }
}

class TitleKeeper : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show && event->type() != QEvent::WindowTitleChange)
            return false;
        if (auto *header = qobject_cast<QHeaderView *>(watched); header && event->type() == QEvent::Show) {
            widenColumns(header);
            return false;
        }
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w || w->windowTitle().isEmpty())
            return false;
        const bool frame = w->isWindow() || qobject_cast<QMdiSubWindow *>(w);
        const Qt::WindowType type = w->windowType();
        if (!frame || type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen ||
            (w->windowFlags() & Qt::FramelessWindowHint))
            return false;
        const int needed = titleWidth(w);
        if (w->minimumWidth() < needed && w->maximumWidth() >= needed)
            w->setMinimumWidth(needed);
        if (w->width() < needed)
            w->resize(needed, w->height());
        return false;
    }
};

} // namespace

void fitToLongest(QLineEdit *box, const QStringList &values)
{
    QString longest;
    int widest = -1;
    const QFontMetrics metrics = box->fontMetrics();
    for (const QString &v : values)
        if (const int w = metrics.horizontalAdvance(v); w > widest) {
            widest = w;
            longest = v;
        }
    box->setProperty(kLongest, longest);
    watchForRefit(box);
    applyWidth(box);
}

void fitToStart(QLineEdit *box, int chars)
{
    if (chars <= 0)
        return;
    // An average letter: a sample of capitals or of narrow letters would make the box too wide or too narrow.
    box->setProperty(kStart, QString(chars, QLatin1Char('x')));
    watchForRefit(box);
    applyWidth(box);
}

void fitToStartOf(QLineEdit *box, int maxLength)
{
    fitToStart(box, maxLength > 0 ? std::min(maxLength, kStartShown) : kStartShown);
}

QString longestForMask(const QString &inputMask)
{
    QString out;
    const QString mask = inputMask.section(';', 0, 0);
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == '\\' && i + 1 < mask.size()) {
            out += mask[++i];
            continue;
        }
        switch (c.toLatin1()) {
        case '9': case '0': case 'D': case 'd': case '#': case 'H': case 'h': case 'B': case 'b':
            out += '0';
            break;
        case 'A': case 'a': case 'N': case 'n': case 'X': case 'x':
            out += 'W'; // any letter: the widest
            break;
        case '<': case '>': case '!': case '[': case ']': case '{': case '}':
            break;
        default:
            out += c;
        }
    }
    return out;
}

void fitToMask(QLineEdit *box)
{
    if (!box->inputMask().isEmpty())
        fitToLongest(box, {longestForMask(box->inputMask())});
}

QStringList longestAmounts()
{
    return {QStringLiteral("-$999,999,999.99"), QStringLiteral("$999,999,999.99")};
}

QStringList longestDates(const QString &format)
{
    QStringList out;
    for (int month = 1; month <= 12; ++month)
        out << QLocale().toString(QDate(2028, month, 28), format);
    return out;
}

int textRoom(const QLineEdit *box)
{
    const QStyleOptionFrame opt = frameOption(box);
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box);
    const QMargins text = box->textMargins();
    return contents.width() - text.left() - text.right() - 2 * kInnerMargin;
}

int titleWidth(const QWidget *window)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    // The icon and the three title buttons, and the frame's own margins.
    constexpr int kAllowance = 4 * 28 + 24;
    return QFontMetrics(font).horizontalAdvance(window->windowTitle()) + kAllowance;
}

int headerWidth(const QHeaderView *header, int section)
{
    const QString text = header->model()->headerData(section, header->orientation()).toString();
    if (text.isEmpty())
        return 0;
    return header->fontMetrics().horizontalAdvance(text) +
           2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 2;
}

void keepTitlesWhole()
{
    static QPointer<TitleKeeper> keeper;
    if (!keeper)
        qApp->installEventFilter(keeper = new TitleKeeper(qApp));
}

} // namespace common::forms
