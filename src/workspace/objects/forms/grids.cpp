#include "workspace/objects/forms/grids.h"

#include "binding/forms/controls.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace workspace::objects::forms {

using platform::dbf::Decimal;

const CellRule *BoundedCellDelegate::rule(int column) const
{
    auto it = rules_.find(column);
    return it == rules_.end() ? nullptr : &it->second;
}

QWidget *BoundedCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    const CellRule *r = rule(index.column());
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!r || !line)
        return editor;
    if (r->maxLength > 0)
        line->setMaxLength(r->maxLength);
    if (!r->pattern.isEmpty())
        line->setValidator(new QRegularExpressionValidator(QRegularExpression(r->pattern), line));
    if (!r->editMenu)
        workspace::forms::withoutEditMenu(line);
    return editor;
}

void BoundedCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const CellRule *r = rule(index.column());
    if (auto *line = qobject_cast<QLineEdit *>(editor); r && line && r->maximum) {
        QString digits = line->text().trimmed();
        digits.remove('$').remove(',');
        Decimal typed;
        // An amount past the mask's largest is not taken; the cell shows the stored one again.
        if (!digits.isEmpty() && Decimal::parse(digits.toStdString(), typed) && *r->maximum < typed)
            return;
    }
    const QVariant before = model->data(index, Qt::EditRole);
    QStyledItemDelegate::setModelData(editor, model, index);
    if (afterCommit && model->data(index, Qt::EditRole) != before)
        afterCommit(index.column());
}

QModelIndex SkippingTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex from = currentIndex();
    if ((action != MoveNext && action != MovePrevious) || !from.isValid() || !model())
        return QTableView::moveCursor(action, modifiers);
    const int columns = model()->columnCount();
    const int rows = model()->rowCount();
    const int step = action == MoveNext ? 1 : -1;
    int row = from.row();
    int column = from.column();
    // Along the row, then on to the next one, over hidden and skipped columns.
    for (int tries = 0; tries < 2 * columns; ++tries) {
        column += step;
        if (column >= columns) {
            column = 0;
            ++row;
        } else if (column < 0) {
            column = columns - 1;
            --row;
        }
        if (row < 0 || row >= rows)
            return from;
        if (!isColumnHidden(column) && !skipped_.count(column))
            return model()->index(row, column);
    }
    return from;
}

} // namespace workspace::objects::forms
