#pragma once
// The list of merge codes a report text offers ("Select Merge Code"): the
// codes of `mergecodes` with their descriptions in two columns, 32 rows shown
// at once, empty at rest. Picking a code puts it into its text box where the
// insertion point stands (replacing a selection, as typing it would) and the
// list goes back to empty. The clipboard is the user's and keeps what they
// put there; no keystroke is sent.

#include "store/session.h"

#include <QComboBox>

class QPlainTextEdit;

namespace workspace::forms {

class MergeCodeList : public QComboBox {
    Q_OBJECT
public:
    // The codes of the table `codes` (`code`, `desc`): `mergecodes`, or the
    // quick appraisal's `qmergecodes`.
    MergeCodeList(store::Session &session, QPlainTextEdit *text, QWidget *parent,
                  const QString &codes = QStringLiteral("mergecodes"));

signals:
    // After the code went into the text.
    void inserted(const QString &code);

private:
    void insertCode(int index);
    QPlainTextEdit *text_;
};

} // namespace workspace::forms
