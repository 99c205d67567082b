#pragma once
// The document library's windows: "Document Library" (`document_library`,
// modal), its search `searchtemplate`, its browse grid `gridform9` and its
// delete confirmation `delconfirm6`.

#include "libraries/forms/recordwindow.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTableView;

namespace workspace::forms {
class MergeCodeList;
}

namespace libraries::forms {

class DocumentLibraryWindow : public RecordWindow {
    Q_OBJECT
public:
    explicit DocumentLibraryWindow(store::Rows &rows, QWidget *parent = nullptr);

protected:
    void modeChanged() override;
    void search() override;
    void closing() override;

private:
    void spell();
    void browseDocuments();

    QTableView *list_ = nullptr;
    QLineEdit *description_ = nullptr;
    QComboBox *type_ = nullptr;
    QPlainTextEdit *content_ = nullptr;
    workspace::forms::MergeCodeList *codes_ = nullptr;
    QPushButton *spell_ = nullptr;
    QPushButton *browse_ = nullptr;
};

// `gridform9`, "Browse Documents".
void gridform9(store::Rows &rows, QWidget *parent);

} // namespace libraries::forms
