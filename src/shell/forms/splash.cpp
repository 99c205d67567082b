#include "shell/forms/splash.h"

#include "common/clock.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace shell::forms {

namespace {
// How often the pause looks at the clock.
constexpr int kPollMs = 20;
} // namespace

Splash::Splash(const QString &picture, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("frmSplash");
    setAttribute(Qt::WA_QuitOnClose, false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *image = new QLabel(this);
    image->setObjectName("imgSplash");
    if (QFileInfo::exists(picture))
        image->setPixmap(QPixmap(picture));
    else {
        image->setText("Tavrell Ostrand Edition");
        image->setAlignment(Qt::AlignCenter);
        image->setMinimumSize(420, 240);
        QFont f = image->font();
        f.setPointSize(f.pointSize() * 2);
        image->setFont(f);
    }
    layout->addWidget(image);
}

void Splash::pause(int ms)
{
    const QDateTime end = common::clock().now().addMSecs(ms);
    interrupted_ = false;
    qApp->installEventFilter(this);
    adjustSize();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();

    QEventLoop loop;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (interrupted_ || common::clock().now() >= end)
            loop.quit();
    });
    poll.start(kPollMs);
    loop.exec();
    qApp->removeEventFilter(this);
    hide();
}

bool Splash::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
        interrupted_ = true;
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

} // namespace shell::forms
