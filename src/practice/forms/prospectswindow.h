#pragma once
// `prospects_contacts`, "Prospects/Contacts": the prospects book, modeless,
// its boxes bound to the current prospect; with the search `find_prospect`,
// the delete confirmation `delconfirm12`, and "Copy to Appraisal", which
// leads to the window that creates an appraisal for the prospect.

#include "practice/prospects.h"

#include <QDialog>

#include <map>

class QPushButton;

namespace practice::forms {

class LinkBox;

class ProspectsWindow : public QDialog {
    Q_OBJECT
public:
    ProspectsWindow(store::Rows &rows, const store::Places &places, QWidget *parent = nullptr);
    ProspectsBook &book() { return book_; }
    // Options of the printout's preview (tests read its pages).
    platform::report::ListenerOptions printOptions;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void refresh();
    void act(const QString &button);
    void search();
    void copyToAppraisal();

    store::Rows &rows_;
    store::Places places_;
    ProspectsBook book_;
    std::map<QString, QPushButton *> buttons_;
    QWidget *title_ = nullptr;
    LinkBox *websiteLink_ = nullptr;
    LinkBox *notesLinks_ = nullptr;
};

// The launcher `appraisal_create_from_prospect`: every window closed, the
// window "Create a new appraisal" for the prospect, then the toolbar and the
// workspace on whatever appraisal is open. No quick backup is offered.
void appraisal_create_from_prospect(store::Session &session, const store::Places &places,
                                    const ProspectSnapshot &prospect);

} // namespace practice::forms
