#pragma once
// The pages over the appraisal's own pictures: the "More Images" tab
// (`pgImages`) and the "Addendum Images" sub-page of "Addendums"
// (`pgAddendumImages`). One current picture with its caption, location and
// link, a grid of every row, and the buttons that move, add, caption,
// delete, link and turn the pictures; More Images also bulk-loads, deletes
// all, browses, goes to a picture and previews its report section.

#include "workspace/frame/forms/workspacepage.h"
#include "workspace/reportpages/picturepages.h"

#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace images::forms {
class PictureBox;
}
namespace objtools::forms {
class AreaModel;
}
namespace workspace::forms {
class AppraisalWindow;
}

namespace workspace::reportpages::forms {

inline const char *kMoreImagesPage = "pgImages";
inline const char *kAddendumImagesPage = "pgAddendumImages";

class PicturePage : public workspace::forms::WorkspacePage {
    Q_OBJECT
public:
    // `more`: the "More Images" tab, else the addendum pictures.
    PicturePage(store::Rows &rows, workspace::forms::AppraisalWindow *window, bool more, QWidget *parent = nullptr);

    void selected() override;
    void left() override;
    void reapply(workspace::forms::Rule rule) override;

    bool editing() const { return editing_; }
    images::forms::PictureBox *pictureBox() const { return box_; }
    QTableView *grid() const { return grid_; }

private:
    QPushButton *addButton(const QString &name, const QString &caption, const QString &tip,
                           const std::function<void()> &handler, QWidget *parent);
    void setEditing(bool on);
    void showPicture();
    void refresh();
    void rowPicked();
    void move(void (*step)(store::Session &, const PicturePageKind &));
    void addNew();
    void save();
    void remove();
    void edit();
    void link();
    void view();
    void bulkLoad();
    void deleteAll();
    void preview();
    void browse();
    void goTo();
    void run(const QString &control, const std::function<void()> &handler);

    store::Rows &rows_;
    workspace::forms::AppraisalWindow *window_;
    const PicturePageKind &kind_;
    bool more_;
    bool editing_ = false;
    images::forms::PictureBox *box_ = nullptr;
    QLabel *missing_ = nullptr;
    QPlainTextEdit *caption_ = nullptr;
    QLineEdit *linked_ = nullptr;
    QLineEdit *linkedOwn_ = nullptr;
    QTableView *grid_ = nullptr;
    objtools::forms::AreaModel *model_ = nullptr;
    std::vector<QPushButton *> browsing_; // usable in browse mode only
    QPushButton *save_ = nullptr;
};

// Registers the "More Images" tab with the workspace window.
void registerMoreImages();

} // namespace workspace::reportpages::forms
