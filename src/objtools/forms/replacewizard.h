#pragma once
// The Replace Fields Wizard and its three dialogs: a value into one field of
// every object, two fields' contents swapped, and a text replaced by another
// in every text field. Each asks first and asks again whether to do another.

#include "objtools/replacing.h"
#include "store/rows.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace objtools::forms {

class ReplaceWizard : public QDialog {
    Q_OBJECT
public:
    explicit ReplaceWizard(store::Rows &rows, QWidget *parent = nullptr);
};

class ReplaceDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReplaceDialog(store::Rows &rows, QWidget *parent = nullptr);
    void go();
    void reset();

private:
    void chosen(int index);
    store::Rows &rows_;
    std::vector<FieldEntry> entries_;
    QComboBox *fields_ = nullptr;
    QLabel *valueLabel_ = nullptr;
    QPlainTextEdit *text_ = nullptr;
    QLineEdit *quantity_ = nullptr;
    QLineEdit *date_ = nullptr;
    QLineEdit *weight_ = nullptr;
};

class SwapDialog : public QDialog {
    Q_OBJECT
public:
    explicit SwapDialog(store::Rows &rows, QWidget *parent = nullptr);
    void swap();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    store::Rows &rows_;
    std::vector<FieldEntry> entries_;
    QComboBox *first_ = nullptr;
    QComboBox *second_ = nullptr;
};

class FindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindReplaceDialog(store::Rows &rows, QWidget *parent = nullptr);
    void go();
    void reset();
    void done(int result) override;

private:
    store::Rows &rows_;
    QLineEdit *find_ = nullptr;
    QLineEdit *replace_ = nullptr;
};

// `replace_fields_wizard`: modal, over the workspace, which redraws afterwards.
void replace_fields_wizard(store::Rows &rows, QWidget *parent = nullptr);

} // namespace objtools::forms
