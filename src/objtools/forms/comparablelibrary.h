#pragma once
// The comparables library `comparable-all` ("All Comparables"): every
// comparable of every catalogued appraisal, its fields and picture, the
// search window `searchcomparable` over the descriptions, the printout of one
// comparable (`onecomparable`) and the copy to an object of the open
// appraisal through `objectlist5` (by automatic number) or `objectlist6` (by
// own number). The library lives while its window is open.

#include "objtools/comparablelibrary.h"
#include "platform/report/listener.h"
#include "store/rows.h"

#include <QAbstractSpinBox>
#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace images::forms {
class PictureBox;
}

namespace objtools::forms {

// The small up and down arrows beside a list: up runs `up`, down runs `down`.
class StepSpinner : public QAbstractSpinBox {
    Q_OBJECT
public:
    StepSpinner(const QString &name, std::function<void()> up, std::function<void()> down, QWidget *parent);
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

private:
    std::function<void()> up_;
    std::function<void()> down_;
};

// The layout `onecomparable` over `row` alone: a preview with the printer
// dialog behind its Print button (or, for a test, another mode).
void printComparable(store::Session &session, const LibraryRow &row, platform::report::ListenerOptions options = {},
                     platform::report::Listener::Mode mode = platform::report::Listener::Mode::Preview);

class SearchComparableWindow : public QDialog {
    Q_OBJECT
public:
    SearchComparableWindow(store::Session &session, const std::vector<LibraryRow> &rows, QWidget *parent = nullptr);

    void search();
    // What the library shows afterwards: the `uid` of the current result;
    // 0 when the last search found nothing; nothing when no search was run.
    std::optional<int> picked() const { return picked_; }
    void reject() override;

private:
    void showResult(int index);
    void showResults(bool shown);
    void step(int by);

    store::Session &session_;
    const std::vector<LibraryRow> &rows_;
    std::vector<int> found_;
    bool searched_ = false;
    std::optional<int> picked_;
    QLineEdit *entry_ = nullptr;
    QWidget *results_ = nullptr;
    QTableView *hits_ = nullptr;
    QStandardItemModel *model_ = nullptr;
    QPlainTextEdit *description_ = nullptr;
    images::forms::PictureBox *picture_ = nullptr;
};

class ComparableLibraryWindow : public QDialog {
    Q_OBJECT
public:
    explicit ComparableLibraryWindow(store::Rows &rows, QWidget *parent = nullptr);

    const Library &library() const { return library_; }
    // The row shown: -1 when none.
    int current() const { return current_; }

    void first();
    void last();
    void next();
    void previous();
    void searchComparables();
    void copyToObject();
    void print();

private:
    void show(int index);
    void openDescription();

    store::Rows &rows_;
    Library library_;
    int current_ = -1;
    bool beforeFirst_ = false;
    QTableView *list_ = nullptr;
    QStandardItemModel *model_ = nullptr;
    QLineEdit *appraisal_ = nullptr;
    QLineEdit *id_ = nullptr;
    QLineEdit *ownId_ = nullptr;
    QLineEdit *name_ = nullptr;
    QPlainTextEdit *desc_ = nullptr;
    QLineEdit *valuetype_ = nullptr;
    QLineEdit *value_ = nullptr;
    QLineEdit *date_ = nullptr;
    images::forms::PictureBox *picture_ = nullptr;
    QPushButton *copy_ = nullptr;
    QPushButton *print_ = nullptr;
};

// The comparables tab's "Comparable Library": the window, modal over `parent`.
void comparableAll(store::Rows &rows, QWidget *parent = nullptr);

} // namespace objtools::forms
