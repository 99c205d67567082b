#pragma once
// The glossary library's windows: "Edit Glossary Library Entries"
// (`glossaryentryedit`, modeless) with its type lock, "Edit Glossary Library
// Types" (`glossarylibtype`), the browse grids `gridform4` and `gridform5`,
// the delete confirmations, and "Print Glossary Library" (`glossaryprint`).
// Also the appraisal's own glossary, "Add Glossary Entry to this Appraisal"
// (`glossarymaint`) with its grid `gridform6`.

#include "libraries/forms/recordwindow.h"
#include "platform/report/listener.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace libraries::forms {

class TypeChoiceBinding;

class GlossaryEntryWindow : public RecordWindow {
    Q_OBJECT
public:
    explicit GlossaryEntryWindow(store::Rows &rows, QWidget *parent = nullptr);

    bool lockOn() const;
    const QString &lockedType() const { return lockedType_; }

protected:
    void modeChanged() override;
    void afterAddNew() override;
    void afterEdit() override;
    void confirmDelete() override;
    void browse() override;
    void afterAction(Button b) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clearLock();
    void lockToggled(bool on);
    void editTypes();
    void importTerms();
    void printLibrary();
    void deleteAllTerms();

    QComboBox *type_ = nullptr;
    TypeChoiceBinding *typeBinding_ = nullptr;
    QCheckBox *lock_ = nullptr;
    QPushButton *editTypes_ = nullptr;
    QPushButton *import_ = nullptr;
    QPushButton *print_ = nullptr;
    QPushButton *deleteAll_ = nullptr;
    QString lockedType_;
    bool lockOffered_ = false;  // "Lock" is offered after "Add New" only
    bool typeListHeld_ = false; // the lock was ticked: the type list keeps its type
};

class GlossaryTypeWindow : public RecordWindow {
    Q_OBJECT
public:
    explicit GlossaryTypeWindow(store::Rows &rows, QWidget *parent = nullptr);

protected:
    bool mayRemove() override;
    void browse() override;
    void closing() override;

private:
    QLineEdit *type_ = nullptr;
};

class GlossaryPrintWindow : public QDialog {
    Q_OBJECT
public:
    explicit GlossaryPrintWindow(store::Rows &rows, QWidget *parent = nullptr);
    // How the preview shows (tests look at its pages).
    platform::report::ListenerOptions printOptions;
    void reject() override;

private:
    void preview();
    store::Rows &rows_;
    QCheckBox *all_ = nullptr;
    QComboBox *type_ = nullptr;
};

class GlossaryMaintWindow : public RecordWindow {
    Q_OBJECT
public:
    explicit GlossaryMaintWindow(store::Rows &rows, QWidget *parent = nullptr);

protected:
    void modeChanged() override;
    void afterAddNew() override;
    void saving() override;
    void browse() override;

private:
    QLineEdit *type_ = nullptr;
    QCheckBox *addToLibrary_ = nullptr; // `_addtolibrary`
    QCheckBox *manual_ = nullptr;
    bool added_ = false; // the entry edited came from "Add New"
};

void gridform4(store::Rows &rows, QWidget *parent);
void gridform5(store::Rows &rows, QWidget *parent);
void gridform6(store::Rows &rows, QWidget *parent);

} // namespace libraries::forms
