#pragma once
// The label windows `labels-print` (Avery 8167) and `labels-print-5160`:
// the range of objects, the labels already used, the month and year, and
// whether values print, coded or not; Preview prints and closes.

#include "reports/labels.h"
#include "store/rows.h"

#include <QDialog>

class QCheckBox;

namespace reports::forms {

class LabelPage : public QDialog {
    Q_OBJECT
public:
    LabelPage(store::Rows &rows, LabelSheet sheet, QWidget *parent = nullptr);
    ~LabelPage() override;
    void setOutput(const ReportOutput &output) { output_ = output; }

private:
    void preview();
    store::Rows &rows_;
    LabelSheet sheet_;
    ReportOutput output_;
    QCheckBox *values_ = nullptr;
    QCheckBox *coded_ = nullptr;
    bool running_ = false;
};

// Registers `labels-print` and `labels-print-5160`.
void registerLabelTools(store::Session &session);

} // namespace reports::forms
