#pragma once
// The expense book's windows: "Expense Entry" (`expense`), the list
// "Browse Expenses" (`expgrid`), the category and type windows (`expcat`,
// "Expense Category Maintenance"; `exptype`, "Expense Type Maintanance"),
// and the read-only list "Press ESC to close" their find buttons open.
// Each of the three windows is modeless, without a close box, and carries
// one set of record buttons over its table.

#include "practice/expensebook.h"

#include <QDialog>

#include <map>

class QPushButton;

namespace practice::forms {

class PickList;

// The record buttons of one book, with its delete confirmation and its find list.
class RecordWindow : public QDialog {
    Q_OBJECT
public:
    struct Confirmation {
        QString name;
        QString caption;
        QString question;
    };
    RecordWindow(store::Rows &rows, RecordBook book, Confirmation confirmation, QWidget *parent);
    RecordBook &book() { return book_; }
    void reject() override; // Escape presses "Close" (when it may)

protected:
    QLayout *buttonBar();
    void refresh();
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    // The window's lists are read again (the category or type window may have changed them).
    virtual void reloadLists() {}

    store::Rows &rows_;

private:
    void act(RecordBook::Button button);

    RecordBook book_;
    Confirmation confirmation_;
    std::map<RecordBook::Button, QPushButton *> buttons_;
};

class ExpenseWindow : public RecordWindow {
    Q_OBJECT
public:
    explicit ExpenseWindow(store::Rows &rows, QWidget *parent = nullptr);

protected:
    void reloadLists() override;

private:
    PickList *category_ = nullptr;
    PickList *type_ = nullptr;
    PickList *appraisal_ = nullptr;
};

class CodeWindow : public RecordWindow {
    Q_OBJECT
public:
    enum class Kind { Category, Type };
    CodeWindow(store::Rows &rows, Kind kind, QWidget *parent = nullptr);
};

// `expgrid`, "Browse Expenses".
void expgrid(store::Rows &rows, QWidget *parent);
// The read-only list of every row and field of `alias`, titled "Press ESC
// to close"; the row selected in it stays the current one.
void browseList(store::Rows &rows, const QString &alias, QWidget *parent);

} // namespace practice::forms
