#pragma once
// The "Object Information" ("Item Information") tab, the first of the
// objects page: the object's numbers, category and subcategory, the
// thirteen descriptive boxes, quantity, weight, the five valuations, the
// date acquired, the index name, picture 1 with its tools, the object lists
// and, in multi-user mode, the appraiser, the completion flag and the six
// filters. Every box is bound to a field of the current object.

#include "store/rows.h"

#include <QLabel>
#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace objtools::forms {
class AreaModel;
}
namespace images::forms {
class PictureBox;
}

namespace workspace::objects::forms {

class ObjectsPage;

class ObjectInfoTab : public QWidget {
    Q_OBJECT
public:
    ObjectInfoTab(store::Rows &rows, ObjectsPage &page, QWidget *parent = nullptr);

    // `objectrefreshlabels` for this tab: the field and list captions.
    void refreshLabels();
    // `objectfieldlabelsrefresh`: a caption is bold while its field holds text.
    void refreshFieldWeights();
    // `objectvalueeach` / `objectrefreshvalues` / `setdetailrefresh`: the
    // valuation rows, headers, read-only value and quantity boxes, set note.
    void refreshValues();
    // `objectrefreshimages` and `checkimagesize` for picture 1.
    void refreshPicture();
    void refreshAlert();
    // `objectgridrefresh`.
    void reloadLists();
    // The category and subcategory lists re-read from their tables.
    void reloadCategoryLists();
    // Own numbering, sort key, categories in use, Item wording: the
    // controls those settings show or hide.
    void applySettings();
    // The descriptive boxes' report-format state (`reportfieldssetup`).
    void applyReportFormat();
    // All inputs enabled or disabled by the working state and the rules.
    void applyInputs();
    // After `objectenablefields`: every descriptive box on again before the
    // report format decides.
    void enableAllBoxes();

    void setListsEnabled(bool on);
    void setFindEnabled(bool on);
    void setPictureButtonsEnabled(bool on);
    void setEmptyNoteShown(bool shown);
    void setFilterLabelShown(bool shown);
    void setListsFrozen(bool frozen);

    QCheckBox *categoryLock() const { return categoryLock_; }
    QCheckBox *subcategoryLock() const { return subcategoryLock_; }
    // `unlockcategory` / `unlocksubcategory`.
    void unlockCategory();
    void unlockSubcategory();
    // New's focus: the own number box, the category list, or the type box.
    void focusForNew();
    void focusForEdit();

private:
    void build();
    void categoryLockClicked(bool on);
    void subcategoryLockClicked(bool on);
    void loadCategoryChoice(QComboBox *box, const char *field);
    void categoryChosen(QComboBox *box, const char *field, int index);
    void pictureClicked();
    void picturesDropped(const QStringList &files);
    void addPicture();
    void deletePicture();
    void editCaption();
    void editPicture();
    void rotatePicture();
    void chooseIndexField(int index);
    void pickAcquisitionDate();
    void calcTicked(int n);

    store::Rows &rows_;
    ObjectsPage &page_;

    QLabel *idCaption_ = nullptr;
    QLineEdit *id_ = nullptr;
    QLineEdit *ownId_ = nullptr;
    QLabel *sortCaption_ = nullptr;
    QLineEdit *sortKey_ = nullptr;
    QLabel *categoryCaption_ = nullptr;
    QComboBox *category_ = nullptr;
    QCheckBox *categoryLock_ = nullptr;
    QLabel *subcategoryCaption_ = nullptr;
    QComboBox *subcategory_ = nullptr;
    QCheckBox *subcategoryLock_ = nullptr;
    std::array<QLabel *, 13> boxCaptions_{};
    std::array<QPlainTextEdit *, 13> boxes_{};
    std::array<bool, 13> boxFormat_{};
    QLineEdit *quantity_ = nullptr;
    QLineEdit *weight_ = nullptr;
    QComboBox *weightUnit_ = nullptr;
    QLabel *eachHeader_ = nullptr;
    QLabel *calcHeader_ = nullptr;
    std::array<QLabel *, 5> valueCaptions_{};
    std::array<QLineEdit *, 5> values_{};
    std::array<QLineEdit *, 5> valueEach_{};
    std::array<QCheckBox *, 5> calc_{};
    QLabel *setNote_ = nullptr;
    QLineEdit *acquired_ = nullptr;
    QPushButton *calendar_ = nullptr;
    QLineEdit *lastSpell_ = nullptr;
    QLabel *indexCaption_ = nullptr;
    QLineEdit *indexName_ = nullptr;
    QComboBox *fieldList_ = nullptr;
    QCheckBox *makerBio_ = nullptr;
    images::forms::PictureBox *picture_ = nullptr;
    QLabel *pictureMissing_ = nullptr;
    QPushButton *addPicture_ = nullptr;
    QPushButton *deletePicture_ = nullptr;
    QPushButton *caption_ = nullptr;
    QPushButton *editPicture_ = nullptr;
    QPushButton *rotate_ = nullptr;
    QPushButton *alert_ = nullptr;
    QTableView *byNumber_ = nullptr;
    QTableView *byOwnNumber_ = nullptr;
    objtools::forms::AreaModel *byNumberModel_ = nullptr;
    objtools::forms::AreaModel *byOwnNumberModel_ = nullptr;
    QPushButton *find_ = nullptr;
    QWidget *spinner_ = nullptr;
    QLabel *appraiserCaption_ = nullptr;
    QComboBox *appraiser_ = nullptr;
    QCheckBox *complete_ = nullptr;
    QGroupBox *filters_ = nullptr;
    std::array<QRadioButton *, 6> filterOptions_{};
    QLabel *emptyNote_ = nullptr;
    QLabel *filterLabel_ = nullptr;
    QLabel *formatNote_ = nullptr;
    bool formatNoteShown_ = false;
};

} // namespace workspace::objects::forms
