#pragma once
// "Set Details", the fourth inner tab of the objects page: the switch that
// makes the current object a set, the set's title, its items in a grid
// (description, value each, quantity, extended value) and the totals the
// roll-up gives the object as its quantity and value.

#include "workspace/objects/forms/fieldboxes.h"
#include "workspace/objects/forms/innertab.h"
#include "workspace/objects/setdetails.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace objtools::forms {
class AreaModel;
}

namespace workspace::objects::forms {

class SetDetailsTab : public InnerTab {
    Q_OBJECT
public:
    explicit SetDetailsTab(store::Rows &rows, QWidget *parent = nullptr);

    void entered() override;
    void left() override;
    void refreshed(ObjectsPage::Routines routines) override;
    void inputsChanged() override;
    void reapply(workspace::forms::Rule rule) override;

    bool adding() const { return adding_ != 0; }

    // The roll-up with this tab's controls (`setdetailsgridenable`), then
    // its redraw (`setdetailrefresh`).
    void rollUp();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void switched(bool on);
    void addItem();
    void saveItem();
    void undoItem();
    void deleteItem();
    void titleLeft();
    // The grid, the totals, the title and the enabled states, from the tables.
    void redraw();
    void redrawTotals();
    void applyStates();
    void run(const char *control, const std::function<void()> &handler);

    SetDetails sets_;
    QCheckBox *switch_ = nullptr;
    QLineEdit *title_ = nullptr;
    QTableView *grid_ = nullptr;
    objtools::forms::AreaModel *model_ = nullptr;
    QLineEdit *totalQuantity_ = nullptr;
    QLineEdit *totalValue_ = nullptr;
    QPushButton *add_ = nullptr;
    QPushButton *save_ = nullptr;
    QPushButton *undo_ = nullptr;
    QPushButton *delete_ = nullptr;
    NumberBoxes number_;
    QLabel *typeCaption_ = nullptr;
    QPlainTextEdit *type_ = nullptr;
    uint32_t adding_ = 0; // the item Add New appended, while it is being added
};

} // namespace workspace::objects::forms
