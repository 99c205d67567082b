#include "images/forms/mediaplayer.h"

#include "binding/services.h"
#include "common/messages.h"
#include "common/tools.h"
#include "images/flipping.h"
#include "images/forms/showdevices.h"
#include "shell/helpers/forms/helptopic.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace images::forms {

namespace {

QPushButton *playerButton(const char *name, const QString &text, const QString &tip, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    if (!tip.isEmpty()) {
        b->setToolTip(tip);
        b->setAccessibleName(tip);
    }
    return b;
}

} // namespace

MediaPlayerWindow::MediaPlayerWindow(store::Rows &rows, QWidget *parent) : QDialog(parent), rows_(rows)
{
    store::Session &session = rows.session();
    setObjectName(QStringLiteral("mci_play"));
    // No control box and no maximise button: the window's own buttons close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setWindowTitle(playerCaption(session));
    new shell::helpers::forms::HelpTopic(session, this, 185);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("shpVideo"));
    frame->setFrameShape(QFrame::Box);
    frame->setMinimumSize(360, 270);
    video_ = new QVideoWidget(frame);
    video_->setObjectName(QStringLiteral("vidVideo"));
    video_->setAccessibleName(QStringLiteral("Video"));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    frameLayout->addWidget(video_);
    player_.setVideoOutput(video_);

    auto *box = new QGroupBox(QStringLiteral(" Instructions "), this);
    box->setObjectName(QStringLiteral("fraInstructions"));
    instructions_ = new QPlainTextEdit(box);
    instructions_->setObjectName(QStringLiteral("txtInstructions"));
    instructions_->setReadOnly(true);
    instructions_->setAccessibleName(QStringLiteral("Instructions"));
    instructions_->setFixedHeight(instructions_->fontMetrics().lineSpacing() * 4 + 12);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(instructions_);

    play_ = playerButton("cmdPlay", QStringLiteral("&Play"), QString(), this);
    pause_ = playerButton("cmdPause", QStringLiteral("P&ause"), QString(), this);
    stop_ = playerButton("cmdStop", QStringLiteral("&Stop"), QString(), this);
    start_ = playerButton("cmdStart", QStringLiteral("<"), QStringLiteral("Go to the beginning"), this);
    end_ = playerButton("cmdEnd", QStringLiteral(">"), QStringLiteral("Go to the end"), this);
    attach_ = playerButton("cmdAttach", QStringLiteral("Attach Media"), QString(), this);
    detach_ = playerButton("cmdDetach", QStringLiteral("Detach Media"), QString(), this);
    auto *close = playerButton("cmdClose", QStringLiteral("Close"), QString(), this);

    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("sldPosition"));
    slider_->setAccessibleName(QStringLiteral("Position"));
    slider_->setToolTip(QStringLiteral("Position"));
    loading_ = new QLabel(QStringLiteral("Loading File..."), this);
    loading_->setObjectName(QStringLiteral("lblLoading"));
    loading_->hide();
    nonVisual_ = new QLabel(QStringLiteral("Non Visual Media File Loaded"), this);
    nonVisual_->setObjectName(QStringLiteral("lblNonVisual"));
    nonVisual_->hide();

    auto *controls = new QHBoxLayout;
    for (QPushButton *b : {play_, pause_, stop_, start_, end_})
        controls->addWidget(b);
    controls->addStretch();
    auto *files = new QHBoxLayout;
    files->addWidget(attach_);
    files->addWidget(detach_);
    files->addStretch();
    files->addWidget(close);
    auto *notes = new QHBoxLayout;
    notes->addWidget(loading_);
    notes->addWidget(nonVisual_);
    notes->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(notes);
    layout->addWidget(slider_);
    layout->addLayout(controls);
    layout->addWidget(box);
    layout->addLayout(files);

    connect(play_, &QPushButton::clicked, this, [this] { run(play_, [this] { player_.play(); }); });
    connect(pause_, &QPushButton::clicked, this, [this] { run(pause_, [this] { player_.pause(); }); });
    connect(stop_, &QPushButton::clicked, this, [this] { run(stop_, [this] { player_.stop(); }); });
    connect(start_, &QPushButton::clicked, this, [this] { run(start_, [this] { player_.toStart(); }); });
    connect(end_, &QPushButton::clicked, this, [this] { run(end_, [this] { player_.toEnd(); }); });
    connect(attach_, &QPushButton::clicked, this, [this] { run(attach_, [this] { attach(); }); });
    connect(detach_, &QPushButton::clicked, this, [this] { run(detach_, [this] { detach(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    connect(slider_, &QSlider::sliderPressed, this, [this] { player_.hold(true); });
    connect(slider_, &QSlider::sliderReleased, this, [this] { player_.hold(false); });
    // The user's moves, by mouse or keys; the timer's own updates are silent.
    connect(slider_, &QSlider::valueChanged, this, [this](int value) { player_.seek(value); });

    connect(&player_, &MediaPlayer::loading, this, &MediaPlayerWindow::loading);
    connect(&player_, &MediaPlayer::opened, this, [this](bool visual) { nonVisual_->setVisible(!visual); });
    connect(&player_, &MediaPlayer::controlsEnabled, this, &MediaPlayerWindow::setControls);
    connect(&player_, &MediaPlayer::stopped, this, [this] { pause_->setEnabled(false); });
    connect(&player_, &MediaPlayer::progress, this, [this](qint64 position, qint64 length) {
        const QSignalBlocker quiet(slider_);
        slider_->setMaximum(int(std::min<qint64>(length, INT_MAX)));
        slider_->setValue(int(std::min<qint64>(position, INT_MAX)));
    });

    player_.setFile(session.area("object").atRow() ? session.area("object").text("video") : QString());
    for (QWidget *w : std::initializer_list<QWidget *>{pause_, stop_, start_, end_, slider_})
        w->setEnabled(false);
    showAttached();
    resize(520, 560);
}

MediaPlayerWindow::~MediaPlayerWindow()
{
    if (waitCursor_)
        QApplication::restoreOverrideCursor();
}

void MediaPlayerWindow::run(QObject *control, const std::function<void()> &handler)
{
    workspace::binding::handled(control, QStringLiteral("Click"), handler);
}

void MediaPlayerWindow::showAttached()
{
    const QString path = player_.file();
    const bool attached = !path.isEmpty();
    play_->setEnabled(attached);
    detach_->setEnabled(attached);
    instructions_->setPlainText(instructions(path));
}

void MediaPlayerWindow::setControls(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{play_, pause_, stop_, start_, end_, slider_})
        w->setEnabled(enabled);
    if (!enabled) {
        nonVisual_->hide();
        const QSignalBlocker quiet(slider_);
        slider_->setValue(0);
    }
}

void MediaPlayerWindow::loading(bool shown)
{
    loading_->setVisible(shown);
    if (shown && !waitCursor_)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (!shown && waitCursor_)
        QApplication::restoreOverrideCursor();
    waitCursor_ = shown;
}

void MediaPlayerWindow::attach()
{
    const QString path = workspace::binding::pickFile(this, QStringLiteral("Attach Media"), mediaFilter(),
                                                      QStringLiteral("Select media file to attach"), QString());
    // A cancelled dialog keeps the file the object has.
    if (!attachMedia(rows_.session(), path))
        return;
    rows_.changed(QStringLiteral("object"), "video");
    player_.setFile(rows_.session().area("object").text("video"));
    showAttached();
}

void MediaPlayerWindow::detach()
{
    detachMedia(rows_.session());
    rows_.changed(QStringLiteral("object"), "video");
    play_->setEnabled(false);
    detach_->setEnabled(false);
    instructions_->setPlainText(QString::fromLatin1(kNoMedia));
}

void mci_play(store::Rows &rows, QWidget *parent)
{
    MediaPlayerWindow window(rows, parent);
    window.exec();
}

namespace {

// Over the window the user works in (the workspace), so it stays in front of the main window.
QWidget *ownerOf(const QPointer<QWidget> &fallback)
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    return fallback ? fallback->window() : nullptr;
}

} // namespace

void registerMediaTools(store::Rows &rows, QWidget *parent)
{
    QPointer<QWidget> over(parent);
    store::Rows *service = &rows;
    common::registerTool(QStringLiteral("mci_play"), [service, over] { mci_play(*service, ownerOf(over)); });
    common::registerTool(QStringLiteral("showdevices"), [over] { showdevices(ownerOf(over)); });
    // No menu or button runs it: the command window does, by its name.
    common::registerRoutine(QStringLiteral("image_rotate"), [service, over] {
        const QString source = workspace::binding::pickFile(ownerOf(over), QStringLiteral("Select a picture"),
                                                            QStringLiteral("Pictures (*.jpg *.jpeg *.gif *.bmp)"));
        if (source.isEmpty())
            return; // cancelled
        QString documents = service->session().var(QStringLiteral("_mydocumentsfolder")).toString();
        if (documents.isEmpty())
            documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString target = flippedPath(documents);
        switch (flipPicture(source, target)) {
        case Flipped::Done: break;
        case Flipped::NotAPicture:
            common::warning(QStringLiteral("Rotate Picture"),
                            QStringLiteral("The file is not a JPEG, GIF or bitmap picture that can be read."));
            break;
        case Flipped::NotWritten:
            common::warning(QStringLiteral("Rotate Picture"), QStringLiteral("Cannot write ") + QDir::toNativeSeparators(target));
            break;
        }
    });
}

} // namespace images::forms
