#pragma once
// The windows that keep picture links whole: "Copy  Images to Another
// folder" (`copyimages`), "Relink Images" (`changeimagespath`), "Copy folders "
// (`copyfiles`) and "Image Links" (`imagelinksall`). Each is modal, has no
// close box and opens over the workspace; the folder browsers are the
// binding layer's, so tests answer them.

#include "store/rows.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;

namespace images::forms {

// A layout of the picture tools that ships with the program, by its name.
QString imagesLayout(const QString &name);
// The layout that prints the links a relink left unmended.
QString folderErrorLayout();

// A modal window without a close box whose "Close" (also Esc) closes it.
class ToolWindow : public QDialog {
    Q_OBJECT
public:
    ToolWindow(const QString &name, const QString &title, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;
    // Runs a handler under the error handler, named for the window.
    void act(const char *control, const std::function<void()> &handler);
    QPushButton *closeButton_ = nullptr;
};

class CopyImagesWindow : public ToolWindow {
    Q_OBJECT
public:
    CopyImagesWindow(store::Rows &rows, QWidget *parent = nullptr);

private:
    void choose();
    void copy();
    store::Rows &rows_;
    QLineEdit *folder_ = nullptr;
    QPushButton *copy_ = nullptr;
};

class RelinkWindow : public ToolWindow {
    Q_OBJECT
public:
    RelinkWindow(store::Rows &rows, QWidget *parent = nullptr);

private:
    void choose();
    void go();
    store::Rows &rows_;
    QLineEdit *folder_ = nullptr;
    QPushButton *select_ = nullptr;
    QPushButton *go_ = nullptr;
};

class CopyFolderWindow : public ToolWindow {
    Q_OBJECT
public:
    explicit CopyFolderWindow(QWidget *parent = nullptr);

private:
    void choose(QLineEdit *box, const QString &title);
    void copy();
    QLineEdit *source_ = nullptr;
    QLineEdit *target_ = nullptr;
    QPushButton *selectSource_ = nullptr;
    QPushButton *selectTarget_ = nullptr;
    QPushButton *copy_ = nullptr;
};

class ImageLinksWindow : public ToolWindow {
    Q_OBJECT
public:
    ImageLinksWindow(store::Rows &rows, QWidget *parent = nullptr);

private:
    void showStatus(int slot);
    void statusClicked(int slot);
    store::Rows &rows_;
    std::array<QLineEdit *, 6> paths_{};
    std::array<QPushButton *, 6> status_{};
};

} // namespace images::forms
