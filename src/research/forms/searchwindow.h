#pragma once
// The two criteria search windows, one class: `objectsearch` ("Search for
// Objects in the Object Database", over the open appraisal's objects, opened
// by the objects page) and `objectarchivesearch` ("Search for Objects in the
// Research Database", over the research table, opened by the research
// window). Four criteria rows (field, operator, value; rows 2 to 4 with a
// join and an Ignore box), "Search", "Start Over", "SQL?", "Flex Fields"
// (research only) and "Close"; after a search that found rows, the result
// list, the detail of the result under the list pointer and its first
// picture. The rows are used from row 1 on without gaps; "All Text Fields"
// is searched only on its own. CriteriaSearch does the searching.

#include "research/searching.h"
#include "store/rows.h"

#include <QDialog>

#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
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

namespace research::forms {

class SearchWindow : public QDialog {
    Q_OBJECT
public:
    SearchWindow(store::Rows &rows, Searched searched, QWidget *parent = nullptr);
    ~SearchWindow() override;

    // The rows in use, 1 to 4.
    int rowsInUse() const { return inUse_; }
    // The heights of the two states: the criteria alone, and with the results.
    int compactHeight() const;
    int expandedHeight() const;

    // "Close" (also Escape): the current result handed back, then closed.
    void reject() override;

private:
    struct Row {
        QComboBox *join = nullptr; // rows 2 to 4
        QComboBox *field = nullptr;
        QComboBox *op = nullptr;
        QLineEdit *value = nullptr;
        QPushButton *calendar = nullptr;
        QCheckBox *ignore = nullptr; // rows 2 to 4
        TermKind kind = TermKind::Text;
        QDate date;                  // the last date the box held
    };
    struct Shown {
        QLabel *caption = nullptr; // none where the caption is fixed
        QWidget *box = nullptr;
        const char *field = nullptr;
        const char *unit = nullptr; // weight's unit
        enum Kind { Text, Memo, Whole, Money, Day } kind = Text;
        const char *captionField = nullptr; // the match's own caption (research)
        QString fixed;                      // the caption computed at opening (objects)
    };

    void buildRow(int i, QGridLayout *grid, int line);
    void buildResults();
    void addShown(QGridLayout *grid, int line, int column, Shown shown);
    QString fieldOf(int row) const;
    void fillFieldLists();
    void putFirstEntry(int row);
    void setUpField(int row, bool moveFocus = true);
    void shapeValueBox(int row, TermKind kind);
    void setOutOfUse(int row);
    void takeIntoUse(int row);
    void takeOutOfUse(int row);
    void applyIgnoreBoxes();
    void pickDate(int row);
    void valueLeft(int row);
    Term termOf(int row) const;
    void search();
    void startOver();
    void setExpanded(bool expanded);
    void showResult();
    void pictureClicked();
    void showStatement();
    void showFlexFields();

    store::Rows &rows_;
    std::unique_ptr<CriteriaSearch> engine_;
    Searched searched_;
    std::array<Row, 4> rowControls_;
    int inUse_ = 1;
    QPushButton *search_ = nullptr;
    QPushButton *startOver_ = nullptr;
    QPushButton *sql_ = nullptr;
    QPushButton *flex_ = nullptr;
    QPushButton *close_ = nullptr;
    QWidget *results_ = nullptr;
    QTableView *grid_ = nullptr;
    objtools::forms::AreaModel *model_ = nullptr;
    images::forms::PictureBox *picture_ = nullptr;
    std::vector<Shown> shown_;
    bool closing_ = false;
};

// The tools "objectsearch" and "objectarchivesearch": each window run
// modally; afterwards `_sn` holds what it handed back.
void objectsearch(store::Rows &rows, QWidget *parent = nullptr);
void objectarchivesearch(store::Rows &rows, QWidget *parent = nullptr);

} // namespace research::forms
