#include "binding/forms/viewers.h"

#include "binding/forms/picturebox.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QSizeGrip>

namespace images::forms {

namespace {

const char *kResizeNote = "You can resize this window by dragging the right lower corner and the image will enlarge.";

// One viewer window. The picture box takes the window less `margins`; the
// corner grip stays 15 pixels from the right and bottom edges.
class Viewer : public QWidget {
public:
    Viewer(const QString &name, const QString &title, const QString &path, bool closesOnClick, QSize margins,
           QWidget *parent)
        : QWidget(parent, closesOnClick ? Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                              Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint
                                        : Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
          margins_(margins), closesOnClick_(closesOnClick)
    {
        setObjectName(name);
        setWindowTitle(title);
        setAttribute(Qt::WA_DeleteOnClose);
        setMinimumSize(500, 350);
        box_ = new PictureBox(this);
        box_->setObjectName(QStringLiteral("Image1"));
        box_->setAccessibleName(title);
        box_->setDropsAccepted(false);
        box_->showFile(path);
        note_ = new QLabel(QString::fromLatin1(kResizeNote), this);
        note_->setObjectName(QStringLiteral("lblResize"));
        note_->setWordWrap(true);
        grip_ = new QSizeGrip(this);
        grip_->setObjectName(QStringLiteral("imgDragCorner"));
        grip_->setAccessibleName(QStringLiteral("Drag to resize"));
        if (closesOnClick) {
            box_->setCursor(Qt::PointingHandCursor);
            connect(box_, &PictureBox::clicked, this, &QWidget::close);
        } else {
            box_->setCursor(Qt::ArrowCursor);
            close_ = new QPushButton(QStringLiteral("Close"), this);
            close_->setObjectName(QStringLiteral("cmdClose"));
            connect(close_, &QPushButton::clicked, this, &QWidget::close);
            auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
            connect(esc, &QShortcut::activated, close_, &QPushButton::click);
        }
        resize(720, 560);
        if (QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        const int noteHeight = note_->heightForWidth(width() - 20);
        const int bottom = height() - noteHeight - (close_ ? close_->sizeHint().height() + 8 : 0) - 8;
        box_->setGeometry(0, 0, std::max(1, width() - margins_.width()),
                          std::max(1, std::min(height() - margins_.height(), bottom)));
        note_->setGeometry(10, bottom + 4, width() - 20, noteHeight);
        if (close_)
            close_->move(width() - close_->sizeHint().width() - 30, height() - close_->sizeHint().height() - 6);
        grip_->move(width() - 15 - grip_->width(), height() - 15 - grip_->height());
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // Anywhere on the window, its text included, closes the viewer that
        // says so; the picture reports its own click.
        if (closesOnClick_ && event->button() == Qt::LeftButton)
            close();
        else
            QWidget::mousePressEvent(event);
    }

private:
    PictureBox *box_ = nullptr;
    QLabel *note_ = nullptr;
    QSizeGrip *grip_ = nullptr;
    QPushButton *close_ = nullptr;
    QSize margins_;
    bool closesOnClick_;
};

void open(Viewer *viewer)
{
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

} // namespace

void showpict(const QString &path, QWidget *parent)
{
    open(new Viewer(QStringLiteral("showpict"), QStringLiteral("Show Picture-Click anywhere to close"), path, true,
                    QSize(1, 10), parent));
}

void showpict_research(const QString &path, QWidget *parent)
{
    auto *viewer = new Viewer(QStringLiteral("showpict_research"), QStringLiteral("Show Picture-Click anywhere to close"),
                              path, true, QSize(1, 10), parent);
    viewer->setWindowFlag(Qt::WindowStaysOnTopHint);
    open(viewer);
}

void showpictap(store::Session &session, QWidget *parent)
{
    open(new Viewer(QStringLiteral("showpictap"), QStringLiteral("Show Picture"),
                    session.var(QStringLiteral("_ap")).toString().trimmed(), false, QSize(200, 50), parent));
}

void showpictad(store::Session &session, QWidget *parent)
{
    open(new Viewer(QStringLiteral("showpictad"), QStringLiteral("Show Picture"),
                    session.var(QStringLiteral("_adp")).toString().trimmed(), false, QSize(200, 50), parent));
}

} // namespace images::forms
