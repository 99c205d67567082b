#pragma once
// `copytoappraisal` ("Copy object from research database to current
// appraisal"): the appraisal to copy the current research object into,
// chosen from the catalogue, then "Continue". "Continue" waits for a choice;
// a copy that fails says why and leaves the window open for another try.

#include "store/rows.h"

class QWidget;

namespace research::forms {

void copytoappraisal(store::Rows &rows, QWidget *parent = nullptr);

} // namespace research::forms
