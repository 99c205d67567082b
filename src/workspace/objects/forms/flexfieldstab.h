#pragma once
// "Object Flex Fields" ("Item Flex Fields"), the second inner tab of the
// objects page: the eight free text fields `flex1` to `flex8` of the current
// object under the appraisal's own captions, the object's number and its
// type. Every box is bound to the current object and writes as it is left.

#include "workspace/objects/forms/fieldboxes.h"
#include "workspace/objects/forms/innertab.h"

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QFrame;

namespace workspace::objects::forms {

class FlexFieldsTab : public InnerTab {
    Q_OBJECT
public:
    explicit FlexFieldsTab(store::Rows &rows, QWidget *parent = nullptr);

    void entered() override;
    void refreshed(ObjectsPage::Routines routines) override;
    void inputsChanged() override;
    void reapply(workspace::forms::Rule rule) override;

    // `objectrefreshlabels` for this tab: the flex and type captions.
    void refreshLabels();
    // `objectfieldlabelsrefresh` for this tab: a flex caption is bold while its field holds text.
    void refreshWeights();

private:
    void applyNumbering();

    std::array<QLabel *, 8> captions_{};
    std::array<QPlainTextEdit *, 8> boxes_{};
    QLabel *idCaption_ = nullptr;
    QLineEdit *id_ = nullptr;
    QLineEdit *ownId_ = nullptr;
    QLabel *typeCaption_ = nullptr;
    QPlainTextEdit *type_ = nullptr;
    QPushButton *tip_ = nullptr;
    QFrame *tipPanel_ = nullptr;
};

} // namespace workspace::objects::forms
