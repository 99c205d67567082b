#pragma once
// The object filter dialogs: `set_filter` ("Set Filter"), one optional value
// for each of 24 fields and the order to show the objects in, and the
// smaller `filterset` ("Set Filter on Objects") by category, subcategory,
// appraiser and acquisition dates.

#include "store/rows.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace objtools::forms {

class SetFilterDialog : public QDialog {
    Q_OBJECT
public:
    explicit SetFilterDialog(store::Rows &rows, QWidget *parent = nullptr);
    // "Set Filter" and "Close".
    void setFilter();
    void reject() override;

private:
    struct Row {
        QCheckBox *all = nullptr;
        QWidget *entry = nullptr; // a drop-down list (category, subcategory) or a text box
    };
    void ticked(size_t row, bool all);
    store::Rows &rows_;
    std::vector<Row> rows_of_;
    QComboBox *order_ = nullptr;
};

// `set_filter`: modal; the caller reads `_isfilterset` afterwards.
void set_filter(store::Rows &rows, QWidget *parent = nullptr);

class FiltersetDialog : public QDialog {
    Q_OBJECT
public:
    explicit FiltersetDialog(store::Rows &rows, QWidget *parent = nullptr);
    void setFilter();

private:
    void datesTicked(bool all);
    void pick(QLineEdit *box);
    store::Rows &rows_;
    QCheckBox *allCategories_ = nullptr, *allSubcategories_ = nullptr, *allAppraisers_ = nullptr, *allDates_ = nullptr;
    QComboBox *category_ = nullptr, *subcategory_ = nullptr, *appraiser_ = nullptr;
    QLineEdit *from_ = nullptr, *through_ = nullptr;
    QPushButton *fromCalendar_ = nullptr, *throughCalendar_ = nullptr;
};

// `filterset`: modal; a caller learns whether a filter was set from the object table.
void filterset(store::Rows &rows, QWidget *parent = nullptr);

} // namespace objtools::forms
