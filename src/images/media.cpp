#include "images/media.h"

#include "common/messages.h"
#include "platform/dbf/cursor.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace images {

using platform::dbf::Cursor;

namespace {

const QString kPlayerTitle = QStringLiteral("Tavrell Multimedia Player");

} // namespace

const QStringList &mediaKinds()
{
    static const QStringList kinds = {"wmv", "avi", "mov", "wav", "mid", "wma", "mpg", "mp3"};
    return kinds;
}

bool isMediaFile(const QString &path)
{
    const int dot = path.lastIndexOf('.');
    return dot >= 0 && mediaKinds().contains(path.mid(dot + 1).toLower());
}

QString mediaFilter()
{
    QStringList patterns;
    for (const QString &k : mediaKinds())
        patterns << "*." + k << "*." + k.toUpper();
    return QStringLiteral("Media files (%1)").arg(patterns.join(' '));
}

QString playerCaption(store::Session &session)
{
    Cursor &object = session.area("object");
    QString type = object.atRow() ? object.text("type").left(25) : QString();
    // A caption is one line.
    type.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace('\r', ' ').replace('\n', ' ');
    return QStringLiteral("Tavrell Multimedia Player = ") + type;
}

QString instructions(const QString &path)
{
    if (path.trimmed().isEmpty())
        return QString::fromLatin1(kNoMedia);
    return QStringLiteral("Media file ") + path.trimmed() +
           QStringLiteral(" is attached to this item, click Play to play the media");
}

bool attachMedia(store::Session &session, const QString &path)
{
    const QString chosen = path.trimmed();
    if (chosen.isEmpty())
        return false;
    if (!isMediaFile(chosen)) {
        common::info(QStringLiteral("Media not attached"),
                     QStringLiteral("Only wmv, avi, mov, wav, mid, wma, mpg and mp3 media files can be attached."));
        return false;
    }
    Cursor &object = session.area("object");
    if (!object.atRow())
        return false;
    object.replace("video", chosen);
    return true;
}

void detachMedia(store::Session &session)
{
    Cursor &object = session.area("object");
    if (object.atRow())
        object.replace("video", QString());
    common::status(QStringLiteral("Media file being removed from this item...One Moment Please"), 2000);
}

MediaPlayer::MediaPlayer(QObject *parent) : QObject(parent)
{
    player_ = new QMediaPlayer(this);
    // The sound is played through an output even where nobody listens: the
    // medium's clock runs on it.
    audio_ = new QAudioOutput(this);
    player_->setAudioOutput(audio_);
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &MediaPlayer::tick);
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, &MediaPlayer::statusChanged);
    connect(player_, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error error, const QString &text) {
                if (error != QMediaPlayer::NoError)
                    failed(int(error), text);
            });
    connect(player_, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState state) {
        if (state == QMediaPlayer::PlayingState && heldInterval_ == 0)
            timer_.start();
        else if (state == QMediaPlayer::StoppedState)
            timer_.stop();
    });
}

MediaPlayer::~MediaPlayer()
{
    timer_.stop();
    player_->stop();
}

void MediaPlayer::setVideoOutput(QObject *output)
{
    video_ = output;
    player_->setVideoOutput(output);
}

void MediaPlayer::setFile(const QString &path)
{
    file_ = path.trimmed();
}

bool MediaPlayer::ready() const
{
    if (player_->source().isEmpty() || opening_)
        return false;
    switch (player_->mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
    case QMediaPlayer::StalledMedia:
    case QMediaPlayer::EndOfMedia: return true;
    default: return false;
    }
}

QString MediaPlayer::mode() const
{
    if (!ready())
        return QStringLiteral("not ready");
    switch (player_->playbackState()) {
    case QMediaPlayer::PlayingState: return QStringLiteral("playing");
    case QMediaPlayer::PausedState: return QStringLiteral("paused");
    default: return QStringLiteral("stopped");
    }
}

qint64 MediaPlayer::position() const
{
    return player_->position();
}

qint64 MediaPlayer::length() const
{
    return player_->duration();
}

bool MediaPlayer::hasVideo() const
{
    return player_->hasVideo();
}

void MediaPlayer::play()
{
    reported_ = false;
    if (ready() && player_->playbackState() == QMediaPlayer::PausedState) {
        // Resumed where it paused.
        player_->play();
        return;
    }
    if (ready() || opening_) {
        player_->stop();
        player_->setSource(QUrl());
        opening_ = false;
        emit controlsEnabled(false);
    }
    if (file_.isEmpty())
        return;
    openAndPlay();
}

void MediaPlayer::openAndPlay()
{
    errorNumber_ = 0;
    errorText_.clear();
    opening_ = true;
    emit loading(true);
    player_->setSource(QUrl::fromLocalFile(file_));
    player_->play();
}

void MediaPlayer::statusChanged()
{
    const QMediaPlayer::MediaStatus status = player_->mediaStatus();
    if (opening_ && status == QMediaPlayer::LoadedMedia) {
        opening_ = false;
        emit loading(false);
        emit opened(player_->hasVideo());
        emit controlsEnabled(true);
        return;
    }
    if (opening_ && status == QMediaPlayer::InvalidMedia)
        failed(int(QMediaPlayer::FormatError), player_->errorString());
    if (!opening_ && (status == QMediaPlayer::BufferedMedia || status == QMediaPlayer::BufferingMedia) &&
        player_->playbackState() == QMediaPlayer::PlayingState && !timer_.isActive() && heldInterval_ == 0)
        timer_.start();
}

void MediaPlayer::failed(int number, const QString &text)
{
    const bool whileOpening = opening_;
    errorNumber_ = number;
    errorText_ = text.trimmed().isEmpty() ? QStringLiteral("The media file cannot be played") : text.trimmed();
    if (whileOpening) {
        opening_ = false;
        player_->stop();
        player_->setSource(QUrl());
        emit loading(false);
    }
    if (reported_)
        return;
    reported_ = true;
    // A failure of opening shows the media layer's text alone; a failure of
    // playing adds its number.
    const QString message =
        whileOpening ? errorText_
                     : errorText_ + QStringLiteral(" (") + QString::number(number).rightJustified(10) + ')';
    // Told once the media layer's signal has returned, so its work is done.
    QMetaObject::invokeMethod(
        this, [message] { common::stop(kPlayerTitle, message); }, Qt::QueuedConnection);
}

void MediaPlayer::pause()
{
    if (ready() && player_->playbackState() == QMediaPlayer::PlayingState) {
        player_->pause();
        timer_.stop();
        return;
    }
    if (ready() && player_->playbackState() == QMediaPlayer::PausedState) {
        player_->play();
        return;
    }
    play();
}

void MediaPlayer::stop()
{
    player_->stop();
    player_->setSource(QUrl());
    opening_ = false;
    timer_.stop();
    emit stopped();
}

void MediaPlayer::toStart()
{
    if (ready())
        player_->setPosition(0);
}

void MediaPlayer::toEnd()
{
    if (ready())
        player_->setPosition(player_->duration());
}

void MediaPlayer::seek(qint64 ms)
{
    if (ready())
        player_->setPosition(std::max<qint64>(0, ms));
}

void MediaPlayer::hold(bool held)
{
    if (held) {
        heldInterval_ = timer_.isActive() ? timer_.interval() : -1;
        timer_.stop();
        return;
    }
    const int interval = heldInterval_;
    heldInterval_ = 0;
    if (interval > 0)
        timer_.start(interval);
}

void MediaPlayer::tick()
{
    if (ready())
        emit progress(player_->position(), player_->duration());
}

} // namespace images
