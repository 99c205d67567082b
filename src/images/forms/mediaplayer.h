#pragma once
// `mci_play`, the media player of the current object: attach, detach and
// play its media file, video inside the window and sound alone.

#include "images/media.h"
#include "store/rows.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QVideoWidget;

namespace images::forms {

class MediaPlayerWindow : public QDialog {
    Q_OBJECT
public:
    explicit MediaPlayerWindow(store::Rows &rows, QWidget *parent = nullptr);
    ~MediaPlayerWindow() override;
    MediaPlayer &player() { return player_; }

    void attach();
    void detach();

private:
    void showAttached();
    void setControls(bool enabled);
    void loading(bool shown);
    void run(QObject *control, const std::function<void()> &handler);

    store::Rows &rows_;
    MediaPlayer player_;
    QVideoWidget *video_ = nullptr;
    QPlainTextEdit *instructions_ = nullptr;
    QPushButton *play_ = nullptr;
    QPushButton *pause_ = nullptr;
    QPushButton *stop_ = nullptr;
    QPushButton *start_ = nullptr;
    QPushButton *end_ = nullptr;
    QPushButton *attach_ = nullptr;
    QPushButton *detach_ = nullptr;
    QSlider *slider_ = nullptr;
    QLabel *loading_ = nullptr;
    QLabel *nonVisual_ = nullptr;
    bool waitCursor_ = false;
};

// `mci_play`: the window, modal, over the current object.
void mci_play(store::Rows &rows, QWidget *parent = nullptr);

// Registers `mci_play` and `showdevices`.
void registerMediaTools(store::Rows &rows, QWidget *parent);

} // namespace images::forms
