#pragma once
// "Comparables", the fifth inner tab of the objects page: the current
// object's comparables in a list, the current one's name, order, date,
// value, value type, description, picture and print switch, and the
// buttons that add, edit, save, delete and copy them (through the pick
// lists `objectlist3` and `objectlist4`).

#include "workspace/objects/comparables.h"
#include "workspace/objects/forms/fieldboxes.h"
#include "workspace/objects/forms/innertab.h"


class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace objtools::forms {
class AreaModel;
}

namespace images::forms {
class PictureBox;
}

namespace workspace::objects::forms {

using images::forms::PictureBox;

class ComparablesTab : public InnerTab {
    Q_OBJECT
public:
    enum class State { Opening, Browsing, Editing };

    explicit ComparablesTab(store::Rows &rows, QWidget *parent = nullptr);

    void entered() override;
    void left() override;
    void refreshed(ObjectsPage::Routines routines) override;
    void inputsChanged() override;
    void reapply(workspace::forms::Rule rule) override;

    State state() const { return state_; }
    // `comparablestabrefresh`: the list, the fields, the picture, the count
    // and the buttons' rules.
    void refreshTab();

private:
    void addNew();
    void edit();
    void save();
    void remove();
    void copy();
    void library();
    void addPicture();
    void deletePicture();
    void toggleLink();
    void pictureClicked();
    void dropped(const QStringList &files);
    void pickDate();
    // `comparablerefreshimage` and the box: the file read again from disk.
    void loadPicture();
    void recount();
    void applyButtons();
    void run(const char *control, const std::function<void()> &handler);

    State state_ = State::Opening;
    QTableView *list_ = nullptr;
    objtools::forms::AreaModel *model_ = nullptr;
    std::vector<QWidget *> fields_;
    PictureBox *picture_ = nullptr;
    QLabel *missing_ = nullptr;
    QLabel *pathCaption_ = nullptr;
    QLineEdit *path_ = nullptr;
    QPushButton *calendar_ = nullptr;
    QPushButton *addPicture_ = nullptr;
    QPushButton *deletePicture_ = nullptr;
    QPushButton *viewLink_ = nullptr;
    QPushButton *addNew_ = nullptr;
    QPushButton *edit_ = nullptr;
    QPushButton *save_ = nullptr;
    QPushButton *delete_ = nullptr;
    QPushButton *copy_ = nullptr;
    QPushButton *library_ = nullptr;
    QLineEdit *name_ = nullptr;
    NumberBoxes number_;
    QLabel *typeCaption_ = nullptr;
    QPlainTextEdit *type_ = nullptr;
};

} // namespace workspace::objects::forms
