#pragma once
// A picture box: shows one picture file scaled to fit the box with its
// proportions kept, reports clicks, takes dropped files and can be dragged
// (the drag carries the file, so it can be dropped on another slot or
// program). Every picture is read afresh from its file when the box is told
// to show it, so a file rewritten on disk shows as it now is.

#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace images::forms {

// Reads a picture for a box of `fit` (an empty size: whole). A damaged file,
// one that is no picture and one too large to hold in memory all give a null
// image; nothing is decoded beyond what the box shows.
QImage loadPicture(const QString &path, const QSize &fit = {});

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);
    // Shows the file (empty: nothing). Returns whether a picture could be read.
    bool showFile(const QString &path);
    const QString &file() const { return file_; }
    bool hasPicture() const { return !picture_.isNull(); }
    // Files may be dropped on the box (on by default).
    void setDropsAccepted(bool on) { setAcceptDrops(on); }
    // A drag may start from the box (off by default).
    void setDragSource(bool on) { dragSource_ = on; }
    QSize sizeHint() const override { return {240, 180}; }

signals:
    void clicked();
    void dropped(const QStringList &files);
    // A drag that started from the box has ended, wherever it went.
    void dragEnded();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void rescale();

    QString file_;
    QImage picture_; // as read, at most the size of the screen
    QImage scaled_;  // fitted to the box
    QPoint pressAt_;
    bool pressed_ = false;
    bool dragSource_ = false;
};

} // namespace images::forms
