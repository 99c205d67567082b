#pragma once
// The layouts the report tabs print, shipped with the program.

#include <QString>

namespace workspace::reportpages::forms {

// The chart of values by category, over `tempsumchart`.
QString valueChartLayout();
// The issues of a quality check, over `verify`.
QString verifyLayout();

} // namespace workspace::reportpages::forms
