#pragma once
// One layout printed alone, for its author: what the appraisal report's run
// prepares for the section that layout prints, then the layout by itself,
// its pages numbered among themselves ("Page 1 of 2").
//
// A layout of the data folder's `reports` folder is known by its name (the
// chain's section and detail layouts, the side reports'); any other by the
// cursor it prints, as the chain builds that cursor. The contents and the
// index take their page numbers from a counting pass of the whole report,
// as in the report itself. The single-category layouts print the objects of
// the first object's category or subcategory (the window where the user
// picks one is not there).

#include "reports/run.h"

#include <QString>

namespace reports {

// Throws common::Error naming what the layout needs that a run alone cannot
// give (a cursor neither the appraisal nor the report builds), and the
// report writer's errors as they are.
void printLayoutAlone(store::Session &session, const QString &file, const ReportOutput &output);

} // namespace reports
