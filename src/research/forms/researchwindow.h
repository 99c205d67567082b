#pragma once
// The research database window `frmObjectResearch` ("Object Research
// Database"): built as it opens (the research tables gathered with their
// status texts and the time it took), then one research object at a time on
// six tabs: its information, flex fields, pictures, comparables, set lines
// and its history in other appraisals. The command group moves among the
// objects, searches them and copies one into an appraisal; it shows on the
// first three tabs only. Every box writes to the research tables, never to
// an appraisal.

#include "store/places.h"
#include "store/rows.h"

#include <QDialog>

#include <functional>

#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QWidget;

namespace images::forms {
class PictureBox;
}

namespace objtools::forms {
class AreaModel;
}

namespace research::forms {

class ResearchWindow : public QDialog {
    Q_OBJECT
public:
    explicit ResearchWindow(store::Rows &rows, QWidget *parent = nullptr);
    ~ResearchWindow() override;

    QTabWidget *tabs() const { return tabs_; }
    // The refresh after any move: the comparables count, the pictures, the
    // set tab's caption and every box on the new object.
    void refresh();

protected:
    void done(int result) override;

private:
    QWidget *informationTab();
    QWidget *flexTab();
    QWidget *imagesTab();
    QWidget *comparablesTab();
    QWidget *setTab();
    QWidget *historyTab();
    QWidget *commandGroup();
    void tabChanged(int index);
    void leaveTab(int index);
    void showPictures();
    void showComparablePicture();
    void showSetTotals();
    void searchResearch();
    void copyObject();
    void dropOnComparable(const QStringList &files);

    store::Rows &rows_;
    QTabWidget *tabs_ = nullptr;
    QWidget *commands_ = nullptr;
    int shownTab_ = 0;
    objtools::forms::AreaModel *objects_ = nullptr;
    objtools::forms::AreaModel *comparables_ = nullptr;
    objtools::forms::AreaModel *setLines_ = nullptr;
    objtools::forms::AreaModel *history_ = nullptr;
    QTableView *objectList_ = nullptr;
    QTableView *historyList_ = nullptr;
    images::forms::PictureBox *preview_ = nullptr;
    std::array<images::forms::PictureBox *, 6> pictures_{};
    images::forms::PictureBox *comparablePicture_ = nullptr;
    images::forms::PictureBox *historyPicture_ = nullptr;
    QLineEdit *setTitle_ = nullptr;
    QLineEdit *sumQuantity_ = nullptr;
    QLineEdit *sumPrice_ = nullptr;
    QLineEdit *objectCount_ = nullptr;
};

// The research database's session: every window and table closed, `window`
// run (it builds the research tables and shows what works on them), then the
// tables opened again on the sample (multi-user mode) or the last appraisal,
// and the windows with them.
void withResearchDatabase(store::Rows &rows, const store::Places &places, const std::function<void()> &window);

// `objectarchive-all`: asks whether to build the research database; on Yes
// closes every window and table, runs the research window and opens the
// tables again on the sample (multi-user mode) or the last appraisal.
void objectarchiveAll(store::Rows &rows, const store::Places &places);

} // namespace research::forms
