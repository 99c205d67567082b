#pragma once
// Pieces the editable grids of the objects page share: cell editors that
// keep to a column's entry mask, a grid whose Tab key skips the columns
// nobody types into, and column widths that fit their widest value in the
// font in use.

#include "objtools/forms/areamodel.h"
#include "platform/dbf/value.h"

#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>
#include <map>
#include <optional>
#include <set>

namespace workspace::objects::forms {

// What a cell's editor takes.
struct CellRule {
    int maxLength = 0;                              // 0: no limit
    QString pattern;                                // a regular expression the whole text must match; empty: any
    std::optional<platform::dbf::Decimal> maximum;  // the largest amount (thousands separators and "$" aside)
    bool editMenu = true;                           // the right-click edit menu
};

class BoundedCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit BoundedCellDelegate(QObject *parent = nullptr) : QStyledItemDelegate(parent) {}
    void setRule(int column, CellRule rule) { rules_[column] = std::move(rule); }
    // Runs after a cell's value went to the model (the cell was left).
    std::function<void(int column)> afterCommit;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    const CellRule *rule(int column) const;

private:
    std::map<int, CellRule> rules_;
};

// A grid whose Tab and Shift+Tab pass over `skipped` columns.
class SkippingTableView : public QTableView {
    Q_OBJECT
public:
    SkippingTableView(QWidget *parent, std::set<int> skipped) : QTableView(parent), skipped_(std::move(skipped)) {}

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    std::set<int> skipped_;
};

// Column `column` wide enough for `widest` and for its header.
using objtools::forms::fitColumn;

} // namespace workspace::objects::forms
