#pragma once
// `clients-all`, "All Clients": the client of every appraisal, read-only,
// one at a time beside the list of appraisal ids, and the button that opens
// the shown client's appraisal.

#include "practice/clientsall.h"

#include <QDialog>

#include <map>

class QLineEdit;
class QTreeWidget;

namespace practice::forms {

class LinkBox;

class ClientsAllWindow : public QDialog {
    Q_OBJECT
public:
    // Builds the list (every table is closed first) and says how many it holds.
    explicit ClientsAllWindow(store::Session &session, QWidget *parent = nullptr);

    // The appraisal "Open this appraisal" chose; empty when the window was closed.
    const QString &chosen() const { return chosen_; }
    const ClientsList &list() const { return list_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showCurrent();
    void openNote();

    ClientsList list_;
    QTreeWidget *ids_ = nullptr;
    std::map<std::string, QLineEdit *> boxes_;
    LinkBox *website_ = nullptr;
    LinkBox *note_ = nullptr;
    QWidget *open_ = nullptr;
    QString chosen_;
};

} // namespace practice::forms
