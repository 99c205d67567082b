#pragma once
// "Change Field Labels", the second inner tab of "Appraisal Setup": the
// appraisal's 23 captions, the template for later appraisals, and the
// library of caption sets with its list, its grid of new names and the
// buttons that add, delete and apply a set.

#include "workspace/frame/forms/workspacepage.h"

class QListWidget;
class QLineEdit;
class QPushButton;
class QTableView;

namespace workspace::forms {

class CaptionSetModel;

class FieldLabelsPage : public WorkspacePage {
    Q_OBJECT
public:
    FieldLabelsPage(store::Rows &rows, AppraisalWindow *window, QWidget *parent = nullptr);
    void selected() override;

private:
    void fillList();
    void setChosen();
    void setAdding(bool adding);
    void addNew();
    void save();
    void deleteSelected();
    void useSelected();
    void clearCaptions();

    store::Rows &rows_;
    AppraisalWindow *window_;
    QListWidget *list_ = nullptr;
    QTableView *grid_ = nullptr;
    CaptionSetModel *model_ = nullptr;
    QLineEdit *name_ = nullptr;
    QPushButton *addNew_ = nullptr, *save_ = nullptr, *delete_ = nullptr, *use_ = nullptr;
};

} // namespace workspace::forms
