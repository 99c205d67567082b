#pragma once
// The zoom editor `editobjectfield`: one text field of one object in a
// large box, with the object's first three pictures beside it. It is not
// modal, and each double click opens another. It edits the object it was
// opened on, whichever object the workspace shows meanwhile. What was typed
// is written when the box is left and when the window closes, however it
// closes; a row another workstation holds keeps the window open with the
// text in it until the write goes through or the user gives up.

#include "store/rows.h"
#include "workspace/objects/heldfield.h"

#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace images::forms {
class PictureBox;
}

namespace workspace::objects::forms {

using images::forms::PictureBox;

class FieldZoomWindow : public QWidget {
    Q_OBJECT
public:
    // `reference`: the field the caller's box is bound to ("object.flex1").
    FieldZoomWindow(store::Rows &rows, const QString &reference, QWidget *parent = nullptr);

    const HeldField &held() const { return held_; }
    // Writes what the box shows; false when the write was refused.
    bool save();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void load();
    void showPictures();

    store::Rows &rows_;
    HeldField held_;
    QPlainTextEdit *box_ = nullptr;
    std::array<PictureBox *, 3> pictures_{};
    std::array<QLabel *, 3> notices_{};
    QPushButton *edit_ = nullptr;
    QLabel *editNote_ = nullptr;
};

// Opens the zoom editor on `reference` of the current object, over `over`'s
// window. Returns the window (it deletes itself when closed).
FieldZoomWindow *editobjectfield(store::Rows &rows, const QString &reference, QWidget *over = nullptr);

} // namespace workspace::objects::forms
