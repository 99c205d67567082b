#pragma once
// The layouts the report tabs print, shipped with the program.

#include "store/session.h"

#include <QString>

namespace workspace::reportpages::forms {

// The chart of values by category, over `tempsumchart`.
QString valueChartLayout();
// The issues of a quality check, over `verify`.
QString verifyLayout();
// A preview layout of the data folder's `reports` folder ("glossarypreview",
// "makerpreview"): the file there, which the user may have replaced, else the
// copy shipped inside the program (a data folder made before it shipped).
QString dataFolderLayout(const store::Session &session, const QString &name);

} // namespace workspace::reportpages::forms
