#pragma once
// The error log viewer window `errorlog` (form `frmErrorLog`, "View Error
// Log"): a grid over the log, newest first, and the buttons "Close", "Print",
// "Email Log" and "Clear Log". The rules are ErrorLogViewer's.

#include "shell/errorlogviewer.h"

#include <QAbstractTableModel>
#include <QDialog>

class QTableView;

namespace shell::forms {

class ErrorLogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ErrorLogModel(ErrorLogViewer &viewer, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void reload();

private:
    ErrorLogViewer &viewer_;
};

class ErrorLogWindow : public QDialog {
    Q_OBJECT
public:
    explicit ErrorLogWindow(store::Session &session, QWidget *parent = nullptr);
    ~ErrorLogWindow() override;

public slots:
    // "Close" and Escape: the log is closed with the window.
    void reject() override;

private:
    void print();

    store::Session &session_;
    ErrorLogViewer viewer_;
    ErrorLogModel *model_ = nullptr;
    QTableView *grid_ = nullptr;
};

// The path of the printed error log's layout, which ships inside the program.
QString errorLogLayout();

} // namespace shell::forms
