#pragma once
// The "Table of Contents" sub-page of "Cover Docs": the wording of the
// fourteen entries of the report's table of contents, each bound to its
// field of `preferences`, and "Use as Defaults" for future appraisals.

#include "workspace/frame/forms/workspacepage.h"

namespace workspace::reportpages::forms {

class ContentsPage : public workspace::forms::WorkspacePage {
    Q_OBJECT
public:
    explicit ContentsPage(store::Rows &rows, QWidget *parent = nullptr);

private:
    store::Rows &rows_;
};

} // namespace workspace::reportpages::forms
