#pragma once
// The text sections of the appraisal report print from cursors, never from
// the stored texts: each preparation copies its section's stored text or
// texts into a fresh cursor (with a key, a title and a print position where
// the section holds several) and merges the codes in the copies. Nothing is
// written back; `customer` and `preferences` keep their texts as typed.
//
// Each routine closes its cursor when it is open, builds it again, merges,
// and leaves it open for the caller, which selects it and queues the layout.
//
//   cursor         built by                       layout
//   titlesummary   titleprep, then titlerichtext  title (ships with the program)
//   transsummary   transmittalprep                uspap
//   certsummary    certprep                       cert
//   coversummary   coverprep                      cover
//   tempsummary    summaryprep                    summary

#include "store/session.h"

#include <QString>

namespace reports {

// `titlesummary`: always one row, `titlepg` from `preferences.titlepg`
// without its trailing blanks and line ends, merged.
void titleprep(store::Session &session);
// `gtitlepg` of the first row: the merged title page as the document the
// title layout prints, made in memory (no file is written anywhere).
void titlerichtext(store::Session &session);
// `transsummary` / `certsummary`: one row with the letter (`customer.uspap`,
// `customer.cert`) without its trailing blanks and line ends, or none when
// the letter is empty.
void transmittalprep(store::Session &session);
void certprep(store::Session &session);
// `coversummary`: a row per text of the scope of work and the five cover
// documents that is not empty, in that order, with its key ("b_scope",
// "b_cover1" ...), title and label.
void coverprep(store::Session &session);
// `tempsummary` in its `order` tag: a row per addendum text that is not
// empty, added bibliography, resources, addendum 1, addendum 2, privacy
// statement, limiting conditions, professional profile; rows of equal print
// positions keep that order.
void summaryprep(store::Session &session);

// The merges of the cursors above, each over its own cursor as its
// preparation left it. The title's and the letters' first row is merged and
// written to every row; the cover and addendum texts row by row.
void merge_title(store::Session &session);
void merge_transmittal(store::Session &session);
void merge_cert(store::Session &session);
void merge_cover(store::Session &session);
void merge_addendum(store::Session &session);

// The layout of the title page, shipped inside the program.
QString titleLayout();

} // namespace reports
