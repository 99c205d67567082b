#pragma once
// The grid model of the three log viewers (error, update and search log):
// the rows and columns of a LogTable, its editable cells stored as typed.

#include "shell/logtable.h"

#include <QAbstractTableModel>

namespace shell::helpers::forms {

class LogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LogModel(LogTable &log, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // After the rows changed (cleared, mailed and read again).
    void reload();

private:
    LogTable &log_;
};

} // namespace shell::helpers::forms
