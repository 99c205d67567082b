#pragma once
// The "Image Manager" tab of the workspace (`pgImgMgr`): the appraisal's
// objects in a grid, and all six pictures of the current object side by
// side, each with its box, caption and buttons, and swap buttons between
// neighbours. Every change is written at once into the current object; no
// control is ever disabled.

#include "workspace/frame/forms/workspacepage.h"

#include <array>

class QPushButton;
class QTableView;

namespace images::forms {
class SlotGroup;
}
namespace objtools::forms {
class AreaModel;
}

namespace workspace::reportpages::forms {

inline const char *kImageManagerPage = "pgImgMgr";

// Registers the tab with the workspace window.
void registerImageManager();

class ImageManagerTab : public workspace::forms::WorkspacePage {
    Q_OBJECT
public:
    explicit ImageManagerTab(store::Rows &rows, QWidget *parent = nullptr);

    void selected() override;
    void reapply(workspace::forms::Rule rule) override;

    QTableView *grid() const { return grid_; }
    images::forms::SlotGroup *slotGroup(int slot) const { return slots_[size_t(slot - 1)]; }

private:
    void showSlots();
    void captionHeaders();
    void navigate(const std::function<void(store::Session &)> &move);
    void run(const QString &control, const std::function<void()> &handler);

    store::Rows &rows_;
    QTableView *grid_ = nullptr;
    objtools::forms::AreaModel *model_ = nullptr;
    std::array<images::forms::SlotGroup *, 6> slots_{};
};

} // namespace workspace::reportpages::forms
