#pragma once
// `mci_play` of the client's viewer: plays the current object's media file
// from the viewer folder; play only, nothing attached or detached.

#include "images/media.h"
#include "viewer/viewerdata.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QSlider;

namespace viewer::forms {

class MediaWindow : public QDialog {
public:
    MediaWindow(store::Session &session, QWidget *parent = nullptr);
    ~MediaWindow() override;
    images::MediaPlayer &player() { return player_; }

protected:
    void done(int result) override;

private:
    void setControls(bool enabled);
    images::MediaPlayer player_;
    QPushButton *play_ = nullptr;
    QPushButton *pause_ = nullptr;
    QPushButton *stop_ = nullptr;
    QPushButton *start_ = nullptr;
    QPushButton *end_ = nullptr;
    QSlider *slider_ = nullptr;
    QLabel *loading_ = nullptr;
    QLabel *nonVisual_ = nullptr;
    bool waitCursor_ = false;
};

} // namespace viewer::forms
