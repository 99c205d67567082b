#pragma once
// The appraisers window `appraiserinfo` (form `frmAppraiserInfo`,
// "Veririzev Information") and its delete confirmation
// `delconfirmappraiser` (form `frmDeleteConfirmAppraiser`). The rules are
// AppraiserBook's and AppraiserDeletion's.

#include "shell/users/appraisers.h"

#include <QDialog>

#include <functional>
#include <map>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace shell::users::forms {

// The picture file dialog of "Select e-signature graphic" (button "Select
// File"), opened in `folder`; an empty result means the user cancelled.
using SignaturePicker = std::function<QString(QWidget *parent, const QString &folder)>;
// Installs a picker (an empty one puts the system's back) and returns the old one.
SignaturePicker setSignaturePicker(SignaturePicker picker);

class AppraiserWindow : public QDialog {
    Q_OBJECT
public:
    AppraiserWindow(store::Session &session, const store::Places &places, QWidget *parent = nullptr);

    AppraiserBook &book() { return book_; }

public slots:
    // "Close" and Escape, while browsing.
    void reject() override;

private:
    void act(const char *control, const std::function<void()> &step, bool showRow = true);
    void refresh(bool showRow);
    void showPicture(QLabel *box, const QString &path);
    void addPhoto();
    void selectSignature();
    void remove();

    store::Session &session_;
    store::Places places_;
    AppraiserBook book_;
    QTreeWidget *list_ = nullptr;
    std::map<QString, QLineEdit *> boxes_;
    QLineEdit *password_ = nullptr;
    QCheckBox *admin_ = nullptr;
    QLabel *photo_ = nullptr;
    QLabel *signature_ = nullptr;
    QLineEdit *signatureFile_ = nullptr;
    QPushButton *addPhoto_ = nullptr;
    std::map<AppraiserBook::Button, QPushButton *> buttons_;
};

class DeleteAppraiserDialog : public QDialog {
    Q_OBJECT
public:
    explicit DeleteAppraiserDialog(store::Session &session, QWidget *parent = nullptr);

    AppraiserDeletion &deletion() { return deletion_; }

private:
    AppraiserDeletion deletion_;
    QComboBox *assignee_ = nullptr;
};

} // namespace shell::users::forms
