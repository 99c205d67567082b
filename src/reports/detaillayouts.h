#pragma once
// The object detail section's 44 layouts, made from one pattern: eleven
// formats (A to K), each on a new page per object (`one`) or continuously
// (`cont`), with the objects' pictures (`-image`) or without. The build
// writes them into the installation's `reports` folder; they are data like
// every other layout there, and the layout download may replace them.
//
// What varies by format is which descriptive fields print (the one table the
// objects page enables its editors by: printedFields), where the pictures go
// and whether the object is a block of text or a line of a list.

#include <QByteArray>
#include <QJsonArray>
#include <QString>

#include <array>

namespace reports {

// Every page's frame, the same in every layout of the report: the banner,
// the header line of client, appraisal ID and report date, the section's
// `title` (an expression) and a rule; below, a rule, the typed footer text
// beside `page` (an expression), the appraiser's line and the contacts line.
// They print the variables of reportsettings(); the rows whose switches are
// off collapse, and the footer's texts wrap onto further lines, which the
// body gives up, rather than lose their ends. Layouts put their own items below kFrameHeader. `width` is
// the text's width. Without a `title` the header is the banner and the
// header line alone. The title page, a cover the appraiser designs whole,
// carries the footer only.
inline constexpr double kFrameHeader = 100; // points
inline constexpr double kFrameFooter = 36;
QJsonArray pageHeaderFrame(const QString &title, double width = 504);
QJsonArray pageFooterFrame(const QString &page, double width = 504);

// The thirteen descriptive fields (type ... measurements, in the order of
// the objects page) that format `letter` ('a' to 'k') prints. Formats J and
// K print all of them.
std::array<bool, 13> printedFields(char letter);

// The layout text of one detail layout; `name` is one of detailLayoutNames().
QByteArray detailLayout(const QString &name);

// The side reports' detail layouts (sideLayoutNames()): every field as in
// format J, over `object` (the working copy) or `singlecat` (the category
// reports), paged alone, without index entries.
QByteArray sideLayout(const QString &name);

// Writes all 44 and the side reports' ten into `folder`; throws common::Error when a file cannot be written.
void writeDetailLayouts(const QString &folder);

} // namespace reports
