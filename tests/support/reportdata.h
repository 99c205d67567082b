#pragma once
// An appraisal to print reports from, made with the program's own routines
// (New object, Add New Set Item, Add New Comparable) over the open
// appraisal: 50 objects in five categories with subcategories, three
// valuations, pictures tall, wide and missing, one very long description,
// the amounts $0.00 and $12,345,678.90, two sets, comparables (one not for
// printing), index names, appraisal and addendum pictures, letters and
// cover texts, and the practice's row filled in. Tests read the amounts back from the tables, never from here.
// A report run renumbers the objects, so tests know them by their index
// names, "Index name 01" to "Index name 50": 01 is valued $0.00 in every
// valuation, 02 at $12,345,678.90 in the first, 03 has a tall picture, 04 a
// wide one (and a tall second), 05 a missing one, 06 the long description,
// 07 and 08 are sets, 09 and 10 have comparables.

#include "store/session.h"

#include <QString>

namespace wstest {

struct ReportData {
    static constexpr int kObjects = 50;
    // The three valuations' names, in order: `appr_type`, `val1`, `val2`.
    static constexpr const char *kValuations[3] = {"Fair Market Value", "Replacement Value", "Marketable Cash Value"};
    QString tallPicture, widePicture, signature;
    QString missingPicture; // a path no file stands at
    QString longDescription;
};

// Replaces the open appraisal's objects, set lines, comparables, appraisal
// and addendum pictures with the data set; pictures are written into `pictureFolder`. The report switches
// are left as they are, but for the valuations (the three above on, the
// other two off), format A with each object on a new page, and index entries by page.
ReportData fillReportData(store::Session &session, const QString &pictureFolder);

} // namespace wstest

#include <QStringList>

namespace wstest {

// The text of every page of a PDF, as pdftotext lays it out; [0] is page 1.
QStringList pdfPageTexts(const QString &pdf);

} // namespace wstest
