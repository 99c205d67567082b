#pragma once
// The search windows of the document and bibliography libraries
// (`searchtemplate`, `searchbiblio`): a phrase of up to 50 characters, a
// search over the library into `results`, the hits listed, and on "Close"
// the key of the hit the user stands on left in `_tid` (0 for none) for the
// library window, which goes there and lets `_tid` go.

#include "store/rows.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QTableView;

namespace objtools::forms {
class AreaModel;
struct GridColumn;
}

namespace libraries::forms {

struct SearchSpec {
    QString name;        // the window's object name
    QString caption;
    QString instruction;
    std::function<QString(const QString &found)> note; // the note above the hits
    QString noHits;      // the three-second notice of a search without hits
    std::string key;     // the column `_tid` takes
    std::function<std::shared_ptr<platform::dbf::Table>(store::Session &, const QString &)> search;
    std::function<std::vector<objtools::forms::GridColumn>()> columns;
};

class SearchWindow : public QDialog {
    Q_OBJECT
public:
    SearchWindow(store::Rows &rows, SearchSpec spec, QWidget *parent);
    ~SearchWindow() override;

    void reject() override; // Escape presses "Close"

private:
    void runSearch();
    void closeWindow();

    store::Rows &rows_;
    SearchSpec spec_;
    QLineEdit *phrase_ = nullptr;
    QLabel *note_ = nullptr;
    QTableView *hits_ = nullptr;
    objtools::forms::AreaModel *model_ = nullptr;
    bool closed_ = false;
};

// `_tid` as the search window left it (0 when none), released.
int64_t takeChosenKey(store::Session &session);

} // namespace libraries::forms
