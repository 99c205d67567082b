#pragma once
// The third tab of the objects page, "Object Images" ("Item Images"): the six
// pictures of the current object on two inner pages, "Images Page 1" with
// pictures 1 to 3 and "Images Page 2" with pictures 4 to 6, laid out alike
// and carrying the same control names. Each picture has its box, caption and
// buttons, with swap buttons between neighbours on a page (pictures 3 and 4
// stand on different pages and are never swapped in one step). Everything
// written goes straight into the current object; the tab has no save step.

#include "workspace/frame/forms/workspacepage.h"

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace images::forms {
class SlotGroup;
}

namespace workspace::objects::forms {

class ObjectsPage;

// Puts the tab on the objects page as its inner tab 3.
void registerPicturesTab();

class PicturesTab : public workspace::forms::WorkspacePage {
    Q_OBJECT
public:
    explicit PicturesTab(store::Rows &rows, QWidget *parent = nullptr);

    // Showing the tab: every slot by the display rule, with its size warning.
    void selected() override;
    void reapply(workspace::forms::Rule rule) override;

    QTabWidget *pages() const { return pages_; }
    images::forms::SlotGroup *slotGroup(int slot) const { return slots_[size_t(slot - 1)]; }

private:
    QWidget *buildPage(int first);
    void showSlots();
    void applySettings();
    void applyInputs();
    ObjectsPage *objectsPage() const;

    store::Rows &rows_;
    QTabWidget *pages_ = nullptr;
    std::array<images::forms::SlotGroup *, 6> slots_{};
    std::array<QLabel *, 2> idCaption_{};
    std::array<QLineEdit *, 2> id_{};
    std::array<QLineEdit *, 2> ownId_{};
    std::array<QLabel *, 2> typeCaption_{};
    std::array<QPlainTextEdit *, 2> type_{};
};

} // namespace workspace::objects::forms
