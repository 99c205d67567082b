#pragma once
// The "Categories" tab of the workspace (`pgCategories`): the shared
// category and subcategory lists side by side, each in a grid whose names
// and show boxes are edited in place, with its buttons, and the appraisal's
// two switches that put categories and subcategories in use.

#include "workspace/frame/forms/workspacepage.h"
#include "workspace/reportpages/categories.h"

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;

namespace objtools::forms {
class AreaModel;
}
namespace workspace::forms {
class AppraisalWindow;
}

namespace workspace::reportpages::forms {

inline const char *kCategoriesPage = "pgCategories";

class CategoriesTab : public workspace::forms::WorkspacePage {
    Q_OBJECT
public:
    CategoriesTab(store::Rows &rows, workspace::forms::AppraisalWindow *window, QWidget *parent = nullptr);

    void selected() override;
    void left() override;
    void reapply(workspace::forms::Rule rule) override;

    QTableView *grid(Side side) const { return sides_[size_t(side)].grid; }

private:
    struct SideControls {
        Side side;
        QLabel *heading = nullptr;
        QLabel *instruction = nullptr;
        QLabel *note = nullptr;
        QTableView *grid = nullptr;
        objtools::forms::AreaModel *model = nullptr;
        QPushButton *selectAll = nullptr;
        QPushButton *unselectAll = nullptr;
        QPushButton *add = nullptr;
        QPushButton *remove = nullptr;
        QPushButton *save = nullptr;
        QCheckBox *use = nullptr;
    };
    QWidget *buildSide(SideControls &c, QWidget *parent);
    void caption();
    void showAll(SideControls &c, bool shown);
    void add(SideControls &c);
    void save(SideControls &c);
    void remove(SideControls &c);
    void categoriesSwitched();
    void subcategoriesSwitched();
    void applySwitches();
    void run(const QString &control, const std::function<void()> &handler);

    store::Rows &rows_;
    workspace::forms::AppraisalWindow *window_;
    std::array<SideControls, 2> sides_{};
};

} // namespace workspace::reportpages::forms
