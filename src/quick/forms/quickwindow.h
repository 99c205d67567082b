#pragma once
// `quick`, "Quick Appraisal": the quick appraisal book, modeless, over the
// shared table `quick`. Three pages (client, cover and signature, object
// and pictures), the command bar of the client page, the list of quick
// appraisals and its notice. Every box is bound to the current row.

#include "platform/report/listener.h"
#include "quick/quickbook.h"

#include <QDialog>

#include <array>
#include <map>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace images::forms {
class PictureBox;
}
namespace objtools::forms {
class AreaModel;
}
namespace practice::forms {
class LinkBox;
}

namespace quick::forms {

class QuickWindow : public QDialog {
    Q_OBJECT
public:
    explicit QuickWindow(store::Rows &rows, QWidget *parent = nullptr);
    ~QuickWindow() override;
    QuickBook &book() { return book_; }
    // Options of the printout's preview (tests read its pages, or lay it into a PDF).
    platform::report::ListenerOptions printOptions;
    platform::report::Listener::Mode printMode = platform::report::Listener::Mode::Preview;

    // Brings the window in line with the current row.
    void refreshall();
    // Pictures read again from their files.
    void refreshimages();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *clientPage();
    QWidget *coverPage();
    QWidget *objectPage();
    QWidget *pictureSlot(int slot);
    void act(const QString &button);
    void setBrowsing(bool browsing);
    void pageChanged(int index);
    void showListState();
    void useSecondClicked(bool on);
    void pickCover(int cover);
    void pickPicture(int slot);

    store::Rows &rows_;
    QuickBook book_;
    QTabWidget *pages_ = nullptr;
    QWidget *bar_ = nullptr;
    std::map<QString, QPushButton *> buttons_;
    QTableView *list_ = nullptr;
    objtools::forms::AreaModel *model_ = nullptr;
    QLabel *notice_ = nullptr;
    bool listFreed_ = false; // editing, but the client page was visited again

    QLineEdit *name_ = nullptr;
    QComboBox *type1_ = nullptr, *type2_ = nullptr;
    QLineEdit *other1_ = nullptr, *other2_ = nullptr;
    QLabel *type2Caption_ = nullptr, *other2Caption_ = nullptr;
    QCheckBox *useSecond_ = nullptr;
    practice::forms::LinkBox *notesLinks_ = nullptr;
    QPlainTextEdit *disclaimer_ = nullptr;
    images::forms::PictureBox *signature_ = nullptr;
    QPushButton *selectSig_ = nullptr, *removeSig_ = nullptr;
    QLineEdit *name1_ = nullptr, *name2_ = nullptr, *value2_ = nullptr;
    QPushButton *spell_ = nullptr;
    std::array<images::forms::PictureBox *, 3> boxes_{};
    std::array<QLabel *, 3> missing_{};
};

// `gridformquick`, "Browse Quick Appraisals ": every quick appraisal, the
// current one marked; a picked row becomes current, cells are written at once.
class BrowseQuick : public QDialog {
    Q_OBJECT
public:
    BrowseQuick(store::Rows &rows, QWidget *parent = nullptr);
};

// `gridformquickcover` and `gridformquickcover2`, "Select Document for
// Cover ": the document library; the selected document copied into cover 1
// or 2 (also by a double click).
class CoverPicker : public QDialog {
    Q_OBJECT
public:
    CoverPicker(QuickBook &book, int cover, QWidget *parent = nullptr);
};

// Registers the tool `quick`.
void registerQuickTools(store::Session &session);

} // namespace quick::forms
