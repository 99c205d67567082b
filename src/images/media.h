#pragma once
// An object's media file (a video, a sound, a piece of music), linked by its
// full path in `object.video`, and the player that plays it through Qt
// Multimedia. The path reaches the media layer as a file URL, never inside a
// command. The player's state follows the buttons of the player window: Play
// opens the file afresh and plays it from its beginning, except after Pause,
// which Play and a second Pause resume from where it paused.

#include "store/session.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class QAudioOutput;
class QMediaPlayer;

namespace images {

// wmv, avi, mov, wav, mid, wma, mpg and mp3: the kinds an object's media file may be.
const QStringList &mediaKinds();
// True when the file name ends in one of them, in any letter case.
bool isMediaFile(const QString &path);
// The file dialog's types, every kind in either case.
QString mediaFilter();

// "Tavrell Multimedia Player = " and the first 25 characters of the current object's `type`.
QString playerCaption(store::Session &session);
// The instructions: the attached text for `path`, or the no-media text when it is empty.
QString instructions(const QString &path);
inline const char *kNoMedia =
    "No Media File Attached to this Item-Click the Attach Media button to Attach a media file";

// Attach Media: the trimmed `path` becomes the current object's `video`.
// Returns false, changing nothing, for an empty path (a cancelled dialog),
// for a file of another kind (with a message) or without a current object.
bool attachMedia(store::Session &session, const QString &path);
// Detach Media: the current object's `video` is emptied, with the status window.
void detachMedia(store::Session &session);

class MediaPlayer : public QObject {
    Q_OBJECT
public:
    // How often the position is read while the medium plays.
    static constexpr int kTickMs = 360;

    explicit MediaPlayer(QObject *parent = nullptr);
    ~MediaPlayer() override;

    // Where video is shown (a QVideoWidget); none plays sound alone.
    void setVideoOutput(QObject *output);
    // `cfilename`: the file the next Play opens.
    void setFile(const QString &path);
    const QString &file() const { return file_; }

    // A medium is open (READY answers "true").
    bool ready() const;
    // "playing", "paused", "stopped", or "not ready" when no medium is open.
    QString mode() const;
    qint64 position() const;
    qint64 length() const;
    bool hasVideo() const;
    // The last failure: the media layer's number (0: none) and text.
    int errorNumber() const { return errorNumber_; }
    const QString &errorText() const { return errorText_; }
    bool ticking() const { return timer_.isActive(); }

    void play();
    void pause();
    void stop();
    void toStart();
    void toEnd();
    // The user moved the position slider.
    void seek(qint64 ms);
    // The slider is held: the position is not read meanwhile.
    void hold(bool held);

signals:
    // "Loading File..." shows while a medium opens.
    void loading(bool shown);
    // A medium opened; `visual` false shows "Non Visual Media File Loaded".
    void opened(bool visual);
    // The player's `disable`: Play's companions and the slider on or off.
    void controlsEnabled(bool enabled);
    // Stop: Pause goes off.
    void stopped();
    void progress(qint64 position, qint64 length);

private:
    void openAndPlay();
    void statusChanged();
    void failed(int number, const QString &text);
    void tick();

    QMediaPlayer *player_ = nullptr;
    QAudioOutput *audio_ = nullptr;
    QObject *video_ = nullptr;
    QTimer timer_;
    QString file_;
    bool opening_ = false;  // between OPEN and the medium being loaded
    bool reported_ = false; // one message per press
    int heldInterval_ = 0;
    int errorNumber_ = 0;
    QString errorText_;
};

} // namespace images
