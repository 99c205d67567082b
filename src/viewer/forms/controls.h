#pragma once
// The controls the viewer's windows make the same way.

#include "platform/dbf/cursor.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <functional>

namespace viewer::forms {

// Windows without title-bar buttons: the viewer's windows close through their own buttons.
constexpr Qt::WindowFlags kNoCloseBox = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

inline QPushButton *button(const char *name, const QString &caption, QStyle::StandardPixmap picture, QWidget *parent,
                    const QString &tip = {})
{
    auto *b = new QPushButton(parent->style()->standardIcon(picture), caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setAccessibleName(caption.trimmed().isEmpty() ? tip : caption.trimmed());
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

inline QLineEdit *field(const char *name, const QString &caption, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setAccessibleName(caption);
    return e;
}

inline QLabel *label(const QString &text, QWidget *parent, QWidget *buddy = nullptr)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

// A field wide enough for `chars` characters of the font in use.
inline void fitFor(QLineEdit *e, int chars)
{
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(chars, '9')) + 16);
}

inline void centre(QWidget *w)
{
    if (const QScreen *screen = QApplication::primaryScreen()) {
        w->adjustSize();
        w->move(screen->availableGeometry().center() - w->rect().center());
    }
}

inline QString text(platform::dbf::Cursor *c, const char *field)
{
    return c && c->atRow() ? c->value(field).toString().trimmed() : QString();
}

inline bool flag(platform::dbf::Cursor *c, const char *field)
{
    return c && c->atRow() && c->value(field).toBool();
}

// A picture box: the picture scaled to fit with its proportions kept; a
// file that is not there leaves it empty.
class PictureBox : public QLabel {
public:
    explicit PictureBox(const char *name, QWidget *parent) : QLabel(parent)
    {
        setObjectName(name);
        setMinimumSize(160, 120);
        setAlignment(Qt::AlignCenter);
        setAccessibleName("Picture");
    }
    // A click on the picture, where the window offers a larger view.
    std::function<void()> onClick;
    void show(const QString &path)
    {
        pixmap_ = path.isEmpty() ? QPixmap() : QPixmap(path);
        rescale();
    }
    bool hasPicture() const { return !pixmap_.isNull(); }

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        if (onClick)
            onClick();
    }
    void resizeEvent(QResizeEvent *e) override
    {
        QLabel::resizeEvent(e);
        rescale();
    }

private:
    void rescale()
    {
        setPixmap(pixmap_.isNull() ? QPixmap() : pixmap_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    QPixmap pixmap_;
};

} // namespace viewer::forms
