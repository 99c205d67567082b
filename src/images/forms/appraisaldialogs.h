#pragma once
// The small modal windows over the appraisal's own pictures (`appraisalimages`
// and `addendumimages`): the delete confirmations, the bulk load of a folder,
// the lists that link a picture to an object, the More Images report, the
// browse grid and the go-to list. Each acts on the current row of its table
// and leaves the caller to redraw its page.

#include "images/forms/linkwindows.h"
#include "store/rows.h"

#include <QString>

class QDateEdit;
class QLabel;
class QListWidget;
class QTableView;

namespace objtools::forms {
class AreaModel;
}

namespace images::forms {

class PictureBox;

// "Delete Picture Confirmation" (`delconfirm2`, More Images) and "Delete
// Confirmation" (`delconfirm11`, addendum pictures) on the current row;
// "Delete All Images Confirmation" (`delconfirm9`) on every row of More
// Images, all or none. True when something was deleted.
bool delconfirm2(store::Rows &rows, QWidget *parent = nullptr);
bool delconfirm11(store::Rows &rows, QWidget *parent = nullptr);
bool delconfirm9(store::Rows &rows, QWidget *parent = nullptr);

// "Bulk Load Appraisal Level Images" (`loadimages`).
class LoadImagesWindow : public ToolWindow {
    Q_OBJECT
public:
    LoadImagesWindow(store::Rows &rows, QWidget *parent = nullptr);

private:
    void chooseFolder();
    void load();
    store::Rows &rows_;
    QLineEdit *folder_ = nullptr;
    QPushButton *load_ = nullptr;
};
void loadimages(store::Rows &rows, QWidget *parent = nullptr);

// The lists that link the current picture row of `alias` to an object:
// `objectlist1` / `objectlist2` for More Images, `objectlist9` /
// `objectlist10` for the addendum pictures, by automatic or own number.
class ObjectListWindow : public ToolWindow {
    Q_OBJECT
public:
    ObjectListWindow(store::Rows &rows, const QString &alias, QWidget *parent = nullptr);
    QTableView *list() const { return list_; }

private:
    void link(bool byDoubleClick);
    store::Rows &rows_;
    QString alias_;
    bool ownNumbers_;
    QTableView *list_ = nullptr;
};
// The list that fits the numbering in use; true when a link was written.
bool linkToObject(store::Rows &rows, const QString &alias, QWidget *parent = nullptr);

// "More Images Report" (`appimagesdate`): the report date, then the
// pictures three or nine to a page, in link order.
class ImagesReportWindow : public ToolWindow {
    Q_OBJECT
public:
    ImagesReportWindow(store::Rows &rows, QWidget *parent = nullptr);
    ~ImagesReportWindow() override;

private:
    void preview();
    store::Rows &rows_;
    QDateEdit *date_ = nullptr;
};
void appimagesdate(store::Rows &rows, QWidget *parent = nullptr);
// The layouts of the More Images report, three or nine pictures to a page.
QString imagesReportLayout(bool nineToAPage);

// "Browse Appraisal Images" (`gridform-images`): every More Images row in a
// grid with a preview; on closing, `_ap` names the picture last highlighted.
class BrowseImagesWindow : public ToolWindow {
    Q_OBJECT
public:
    BrowseImagesWindow(store::Rows &rows, QWidget *parent = nullptr);
    QTableView *grid() const { return grid_; }
    PictureBox *preview() const { return preview_; }

protected:
    void done(int result) override;

private:
    void step(int by);
    void highlight();
    void changePicture();
    void removeRow();
    store::Rows &rows_;
    QTableView *grid_ = nullptr;
    objtools::forms::AreaModel *model_ = nullptr;
    PictureBox *preview_ = nullptr;
};
void gridformImages(store::Rows &rows, QWidget *parent = nullptr);

// "Double click on object or item to go to" (`imagelist`): a list of the
// More Images rows; the one highlighted becomes current.
class ImageListWindow : public ToolWindow {
    Q_OBJECT
public:
    ImageListWindow(store::Rows &rows, QWidget *parent = nullptr);
    QListWidget *list() const { return list_; }

private:
    store::Rows &rows_;
    QListWidget *list_ = nullptr;
};
void imagelist(store::Rows &rows, QWidget *parent = nullptr);

} // namespace images::forms
