#pragma once
// The delete confirmations of the objects page: a small modal dialog per
// kind of row ("Delete Object Confirmation", "Delete Comparable
// Confirmation", "Delete Attachment Confirmation") that asks once, deletes
// on "Yes-Delete It" and closes by itself; "No" (Escape) changes nothing.

#include "store/rows.h"

#include <QDialog>

#include <functional>

class QWidget;

namespace objtools::forms {

class ConfirmDeleteDialog : public QDialog {
    Q_OBJECT
public:
    // `yes` deletes; the dialog closes after it in every case.
    ConfirmDeleteDialog(const QString &name, const QString &caption, const QString &question, std::function<void()> yes,
                        QWidget *parent = nullptr);
};

// Each is modal and acts on the current row its caller made current; the
// work area's listeners hear of the change afterwards.
void delconfirm(store::Rows &rows, QWidget *parent = nullptr);
void delconfirmcomparable(store::Rows &rows, QWidget *parent = nullptr);
void delconfirmattachobj(store::Rows &rows, QWidget *parent = nullptr);
// The same question over the appraisal's documents (`attach`).
void delconfirmattach(store::Rows &rows, QWidget *parent = nullptr);

} // namespace objtools::forms
