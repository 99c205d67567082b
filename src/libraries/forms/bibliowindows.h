#pragma once
// The bibliography library's windows: "Setup Bibliography Library"
// (`biblio_library`, modeless, with its close box), its search
// `searchbiblio` and its delete confirmation `delconfirmbiblio`.

#include "libraries/forms/recordwindow.h"

class QLineEdit;
class QTableView;

namespace libraries::forms {

class SortableHeaders;

class BiblioWindow : public RecordWindow {
    Q_OBJECT
public:
    explicit BiblioWindow(store::Rows &rows, QWidget *parent = nullptr);

protected:
    void search() override;
    void closing() override;

private:
    void sortBy(int column);

    QLineEdit *author_ = nullptr;
    QTableView *list_ = nullptr;
    SortableHeaders *model_ = nullptr;
};

} // namespace libraries::forms
