#include "shell/helpers/forms/logmodel.h"

#include "shell/errorhandler.h"

namespace shell::helpers::forms {

LogModel::LogModel(LogTable &log, QObject *parent) : QAbstractTableModel(parent), log_(log) {}

int LogModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : log_.rowCount();
}

int LogModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(log_.columns().size());
}

QVariant LogModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return log_.cell(index.row(), index.column());
}

bool LogModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    bool stored = false;
    guarded(log_.program(), "grdLog.Edit", [&] { stored = log_.setCell(index.row(), index.column(), value); });
    if (stored)
        emit dataChanged(index, index);
    return stored;
}

Qt::ItemFlags LogModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && log_.columns().at(size_t(index.column())).editable)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant LogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    return log_.columns().at(size_t(section)).header;
}

void LogModel::reload()
{
    beginResetModel();
    endResetModel();
}

} // namespace shell::helpers::forms
