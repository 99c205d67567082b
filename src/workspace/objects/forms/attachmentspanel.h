#pragma once
// The attachment tabs' one form: the document view, the description, the
// list of documents, the navigation and the buttons that add, describe,
// save and delete. The objects page shows it for the current object's
// documents (`attachobj`, with the object's number boxes); the workspace's
// "Attachments" tab for the appraisal's (`attach`, with "Browse").

#include "store/rows.h"
#include "workspace/objects/attachments.h"

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace objtools::forms {
class AreaModel;
}

namespace workspace::objects::forms {

class DocumentView;

struct AttachmentsPanelOptions {
    QString alias;          // "attachobj" or "attach"
    QString hint;           // what the documents are for (`Label3`)
    bool numberBoxes = false; // the current object's caption and number boxes
    bool browse = false;    // the "Browse" button over the whole table
};

class AttachmentsPanel : public QWidget {
    Q_OBJECT
public:
    AttachmentsPanel(store::Rows &rows, const AttachmentsPanelOptions &options, QWidget *parent = nullptr);
    ~AttachmentsPanel() override;

    Attachments &attachments() { return attachments_; }
    DocumentView *view() const { return view_; }
    // Adding or describing: Save is the only button that works.
    bool editing() const { return editing_; }

    // The buttons' handlers.
    void first();
    void previous();
    void next();
    void last();
    void addNew();
    void save();
    void remove();
    void editDescription();
    void browse();
    // One of the document view's actions: the document opens in the desktop's program.
    void openDocument();

    // Redraws the document view, the list's mark and the number boxes.
    void refresh();
    // Offers to store the documents changed in the desktop's programs.
    void takeBackChanges();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setEditing(bool editing);
    void follow();
    void applyNumbering();
    void run(QObject *control, const std::function<void()> &handler);

    store::Rows &rows_;
    AttachmentsPanelOptions options_;
    Attachments attachments_;
    DocumentView *view_ = nullptr;
    QLineEdit *description_ = nullptr;
    QTableView *list_ = nullptr;
    objtools::forms::AreaModel *model_ = nullptr;
    QLineEdit *captionBox_ = nullptr;
    QLineEdit *idBox_ = nullptr;
    QLineEdit *ownIdBox_ = nullptr;
    std::vector<QPushButton *> browsing_; // every button but Save
    QPushButton *save_ = nullptr;
    bool editing_ = false;
};

} // namespace workspace::objects::forms
