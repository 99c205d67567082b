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
#include <QString>

#include <array>

namespace reports {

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
