#pragma once
// A browse grid over one work area of the session: the rows in the area's
// order, the values written to the table as they are edited. The command
// window opens one for BROWSE and for a dropped table.

#include "store/session.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QWidget>

#include <memory>

class QTableView;

namespace store::forms {

class BrowseModel : public QAbstractTableModel {
public:
    // `fields`: the columns shown, every column when empty; `readOnly`: columns not edited.
    BrowseModel(Session &session, const QString &alias, const QStringList &fields, const QStringList &readOnly,
                QObject *parent);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Reads the rows again (another window may have added or deleted some).
    void reload();

private:
    bool usable() const;

    std::shared_ptr<platform::dbf::Table> table_;
    std::string order_;
    std::vector<int> columns_;
    std::vector<bool> readOnly_;
    std::vector<uint32_t> rows_;
};

// A top-level window holding the grid `Browse`; the Escape key closes it.
class BrowseWindow : public QWidget {
public:
    BrowseWindow(Session &session, const QString &alias, const QStringList &fields, const QStringList &readOnly = {},
                 const QString &title = {});
    BrowseModel *model() const { return model_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    BrowseModel *model_;
    QTableView *view_;
};

// `browsedb`: the catalogue's names (read-only) and descriptions, titled
// "Press ESC to Close".
BrowseWindow *browsedb(Session &session);

} // namespace store::forms
