#pragma once
// The artist/maker windows: the library "Artist/Maker Library "
// (`maker_library`, modal, with its picture area) and the appraisal's own
// entries "Add Artist/Maker Entry to this Appraisal" (`makermaint`, modal),
// with their grids `gridform8` and `gridform7` and their confirmations.

#include "libraries/forms/recordwindow.h"
#include "store/places.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace images::forms {
class PictureBox;
}

namespace libraries::forms {

class MakerLibraryWindow : public RecordWindow {
    Q_OBJECT
public:
    MakerLibraryWindow(store::Rows &rows, const store::Places &places, QWidget *parent = nullptr);

protected:
    void modeChanged() override;
    void confirmDelete() override;
    void browse() override;
    void afterAction(Button b) override;

private:
    // `refreshimages`.
    void refreshImages();
    void addPicture();
    void removePicture();
    void dropped(const QStringList &files);
    void view();

    store::Places places_;
    QLineEdit *term_ = nullptr;
    images::forms::PictureBox *picture_ = nullptr;
    QLineEdit *path_ = nullptr;
    QLabel *missing_ = nullptr;
    QPushButton *addPicture_ = nullptr;
    QPushButton *deletePicture_ = nullptr;
};

class MakerMaintWindow : public RecordWindow {
    Q_OBJECT
public:
    explicit MakerMaintWindow(store::Rows &rows, QWidget *parent = nullptr);

protected:
    void modeChanged() override;
    void afterAddNew() override;
    void saving() override;
    void browse() override;

private:
    QLineEdit *term_ = nullptr;
    QCheckBox *addToLibrary_ = nullptr; // `_addtolibrary`
    QCheckBox *manual_ = nullptr;
    bool added_ = false;
};

void gridform7(store::Rows &rows, QWidget *parent);
void gridform8(store::Rows &rows, QWidget *parent);

} // namespace libraries::forms
