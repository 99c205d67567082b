#pragma once
// The report settings of the open appraisal, read in one place for every
// layout: what the "Report Settings" tab asks of each page's header and
// footer (banner, client, appraisal ID, report date, footer text, the
// appraiser's name, address and contacts, effective date) and of the object
// detail (values, quantities, "Item #", "End of ID", the dividing line, the
// signature line). They become public variables of the run, and the layouts
// print those; no layout reads the switches itself, so a switch looks the
// same on every page of every section.
//
// The page texts are empty when their switch is off, so a layout's
// collapsing items give their room back to the body.

#include "store/session.h"

#include <QStringList>

namespace reports {

// Sets every variable of reportSettingVariables() from the first rows of
// `preferences`, `customer` and `company`, the current row of
// `appraiserinfo` in multi-user mode (a run narrows it to the appraisal's
// appraiser; with none, the practice's row speaks) and `_alt_date`.
//
//   _banner     the banner picture's path: `company.banner` when `p_banner`
//               is on and the file is there, else ""
//   _pgclient   "Prepared for " and the client's name        (p_prepared)
//   _pgappid    "Appraisal ID: " and the appraisal's name    (p_app_id)
//   _pgdate     "Report Date: " and `_alt_date`              (p_date)
//   _pgfooter   the typed `footer` text
//   _pgwho      the appraiser's name, firm and address       (p_app_nam, p_app_comp)
//   _pgcontact  phone, fax, e-mail, web site, effective date (p_app_ph ... p_effdate)
//   _pvalues, _pqty, _pendof, _pline, _psigline   the detail switches, logical
//   _pidcap     "Item #" or "Object ID"                      (p_itm_obj)
//   _pgsigner   the appraiser's name under the signature line
void reportsettings(store::Session &session);

// `p_values`: whether the report prints values at all. Without, the detail
// prints no object's value, the summaries no money column (valuecolumns.h
// asks here), and the set lines and the comparables no price, amount or
// total, for a report handed to a mover. `p_qty` off takes the objects'
// quantities and their totals away in the same way.
bool printsValues(store::Session &session);

// Their names; `_banner` first, which outlives a run.
const QStringList &reportSettingVariables();

// Releases them all but `_banner`.
void releaseReportSettings(store::Session &session);

} // namespace reports
