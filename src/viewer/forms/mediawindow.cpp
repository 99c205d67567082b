#include "viewer/forms/mediawindow.h"

#include "viewer/forms/controls.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <QVideoWidget>

#include <climits>

namespace viewer::forms {

MediaWindow::MediaWindow(store::Session &session, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("mci_play");
    setModal(true);
    platform::dbf::Cursor *o = session.find("viewer");
    setWindowTitle("Tavrell Multimedia Player = "
                   + (o && o->atRow() ? o->value("type").toString().left(25) : QString()));
    const QString name = text(o, "video1");
    const bool attached = !text(o, "video").isEmpty();

    auto *frame = new QFrame(this);
    frame->setObjectName("Player");
    frame->setFrameShape(QFrame::Box);
    frame->setMinimumSize(360, 270);
    auto *video = new QVideoWidget(frame);
    video->setAccessibleName("Video");
    auto *fl = new QVBoxLayout(frame);
    fl->setContentsMargins(1, 1, 1, 1);
    fl->addWidget(video);
    player_.setVideoOutput(video);

    auto *box = new QGroupBox(" Instructions ", this);
    auto *instructions = new QPlainTextEdit(box);
    instructions->setObjectName("txtInstructions");
    instructions->setReadOnly(true);
    instructions->setAccessibleName("Instructions");
    instructions->setPlainText("Media file " + name + " is attached to this item, click Play to play the media");
    instructions->setFixedHeight(instructions->fontMetrics().lineSpacing() * 3 + 12);
    (new QVBoxLayout(box))->addWidget(instructions);
    box->setVisible(attached);

    auto make = [this](const char *objectName, const QString &caption, const QString &tip) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(objectName);
        b->setAutoDefault(false);
        b->setAccessibleName(tip.isEmpty() ? QString(caption).remove('&') : tip);
        if (!tip.isEmpty())
            b->setToolTip(tip);
        return b;
    };
    play_ = make("cmdPlay", "&Play", {});
    pause_ = make("cmdPause", "P&ause", {});
    stop_ = make("cmdStop", "&Stop", {});
    start_ = make("cmdTop", "<", "Go to the beginning");
    end_ = make("cmdEnd", ">", "Go to the end");
    QPushButton *close = make("cmdClose", "Close", {});
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName("olePosition");
    slider_->setAccessibleName("Position");
    loading_ = new QLabel("Loading File...", this);
    loading_->setObjectName("lblLoading");
    loading_->hide();
    nonVisual_ = new QLabel("Non Visual Media File Loaded", this);
    nonVisual_->setObjectName("lblNonVisual");
    nonVisual_->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    auto *notes = new QHBoxLayout;
    notes->addWidget(loading_);
    notes->addWidget(nonVisual_);
    notes->addStretch();
    layout->addLayout(notes);
    layout->addWidget(slider_);
    auto *controls = new QHBoxLayout;
    for (QPushButton *b : {play_, pause_, stop_, start_, end_})
        controls->addWidget(b);
    controls->addStretch();
    controls->addWidget(close);
    layout->addLayout(controls);
    layout->addWidget(box);

    connect(play_, &QPushButton::clicked, this, [this] { player_.play(); });
    connect(pause_, &QPushButton::clicked, this, [this] { player_.pause(); });
    connect(stop_, &QPushButton::clicked, this, [this] { player_.stop(); });
    connect(start_, &QPushButton::clicked, this, [this] { player_.toStart(); });
    connect(end_, &QPushButton::clicked, this, [this] { player_.toEnd(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(slider_, &QSlider::sliderPressed, this, [this] { player_.hold(true); });
    connect(slider_, &QSlider::sliderReleased, this, [this] { player_.hold(false); });
    connect(slider_, &QSlider::valueChanged, this, [this](int value) { player_.seek(value); });
    connect(&player_, &images::MediaPlayer::loading, this, [this](bool shown) {
        loading_->setVisible(shown);
        if (shown != waitCursor_)
            shown ? QApplication::setOverrideCursor(Qt::WaitCursor) : QApplication::restoreOverrideCursor();
        waitCursor_ = shown;
    });
    connect(&player_, &images::MediaPlayer::opened, this, [this](bool visual) { nonVisual_->setVisible(!visual); });
    connect(&player_, &images::MediaPlayer::controlsEnabled, this, [this](bool on) { setControls(on); });
    connect(&player_, &images::MediaPlayer::stopped, this, [this] { pause_->setEnabled(false); });
    connect(&player_, &images::MediaPlayer::progress, this, [this](qint64 position, qint64 length) {
        const QSignalBlocker quiet(slider_);
        slider_->setMaximum(int(std::min<qint64>(length, INT_MAX)));
        slider_->setValue(int(std::min<qint64>(position, INT_MAX)));
    });

    player_.setFile(inFolder(session, name));
    for (QWidget *w : std::initializer_list<QWidget *>{pause_, stop_, start_, end_, slider_})
        w->setEnabled(false);
    play_->setEnabled(attached);
    resize(520, 520);
}

MediaWindow::~MediaWindow()
{
    if (waitCursor_)
        QApplication::restoreOverrideCursor();
}

void MediaWindow::done(int result)
{
    // Closing the player ends what it plays.
    if (player_.ready())
        player_.stop();
    QDialog::done(result);
}

void MediaWindow::setControls(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{play_, pause_, stop_, start_, end_, slider_})
        w->setEnabled(enabled);
    if (!enabled) {
        nonVisual_->hide();
        const QSignalBlocker quiet(slider_);
        slider_->setValue(0);
    }
}

} // namespace viewer::forms
