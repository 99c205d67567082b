#pragma once
// One report text's sub-page (a member of the family of documents.h): the
// text and its title, bound to their fields; the document library's list of
// the member's kind with the append box and the copy button; clear; spell
// check; and the list of merge codes, whose pick pastes the code into the
// text where the insertion point stands.
//
// The copy buttons need the document library, the spell buttons the spell
// checker: each stays disabled until its tool is there.

#include "workspace/frame/forms/workspacepage.h"
#include "workspace/reportpages/documents.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace objtools::forms {
class AreaModel;
}

namespace workspace::reportpages::forms {

// Registers the eight members of "Cover Docs" and the six of "Addendums"
// with their frames.
void registerDocumentPages();

class DocumentPage : public workspace::forms::WorkspacePage {
    Q_OBJECT
public:
    DocumentPage(store::Rows &rows, const DocumentMember &member, QWidget *parent = nullptr);

    const DocumentMember &member() const { return member_; }
    QPlainTextEdit *textBox() const { return text_; }

    void selected() override;

private:
    void copy();
    void clear();
    void spell();
    void showAppendMode();
    void commitBoxes();
    void run(const QObject *control, const QString &event, const std::function<void()> &handler);

    store::Rows &rows_;
    DocumentMember member_;
    QPlainTextEdit *text_ = nullptr;
    QLineEdit *title_ = nullptr;
    QTableView *library_ = nullptr;
    objtools::forms::AreaModel *model_ = nullptr;
    QCheckBox *append_ = nullptr;
    QPushButton *copy_ = nullptr;
    QComboBox *codes_ = nullptr; // the merge codes
};

} // namespace workspace::reportpages::forms
