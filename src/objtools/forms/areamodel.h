#pragma once
// A grid over a work area of the session: the rows it lists, their columns,
// and the current row kept in step with the work area's, so picking a row
// in the grid makes it the current row of every tab, and moving the work
// area elsewhere moves the grid's mark. Cells of editable columns write to
// the table as they are edited.

#include "store/rows.h"

#include <QAbstractTableModel>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QTableView;

namespace objtools::forms {

struct GridColumn {
    QString header;
    // The text a cell shows.
    std::function<QString(platform::dbf::Table &, uint32_t)> text;
    // The field an edit writes; empty for a read-only column.
    std::string field;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// Columns of common kinds: a field as text (its first `chars` characters
// when given), an amount as "$1,234.50", a field's own text and the
// column's name as its header, editable.
GridColumn textColumn(const QString &header, const std::string &field, int chars = 0, bool editable = false);
GridColumn moneyColumn(const QString &header, const std::string &field, bool editable = false);
GridColumn rawColumn(const platform::dbf::FieldDef &field, bool editable);

class AreaModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using RowSource = std::function<std::vector<uint32_t>()>;
    AreaModel(store::Rows &rows, const QString &alias, std::vector<GridColumn> columns, RowSource source,
              QObject *parent = nullptr);

    store::Rows &rows() const { return rows_; }
    const QString &alias() const { return alias_; }
    // Lists the rows again.
    void reload();
    // A frozen model ignores the work area until it is thawed (and reloads then).
    void setFrozen(bool frozen);
    bool frozen() const { return frozen_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // Captions a column anew (a caption the user may change, such as a field label).
    void setHeader(int column, const QString &header);

    uint32_t recnoAt(int row) const;
    int rowOf(uint32_t recno) const; // -1 when not listed

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void headerClicked(int column);

private:
    store::Rows &rows_;
    QString alias_;
    std::vector<GridColumn> columns_;
    RowSource source_;
    std::vector<uint32_t> recnos_;
    bool frozen_ = false;
    bool readOnly_ = false;
};

// Ties `view` to its model's work area: a row the user picks becomes the
// area's current row (then `picked` runs); when the area moves, the view
// marks the area's row. Header clicks reach the model's headerClicked().
void followArea(QTableView *view, AreaModel *model, std::function<void()> picked = {});
// Marks the work area's current row in the view (none past the last row).
void markAreaRow(QTableView *view, AreaModel *model);

// Column `column` wide enough for `widest` and for its header.
void fitColumn(QTableView *view, int column, const QString &widest);

} // namespace objtools::forms
