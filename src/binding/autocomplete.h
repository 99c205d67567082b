#pragma once
// Auto-completion of text boxes from the shared auto-complete store, the
// table named by `_autocomptablename`: each box keeps the entries typed into
// it under a source name of its own ("cvaltype" for the comparables' value
// type). Its layout is ours: `source` C(20), `entry` C(254), one row per
// entry, no index. The table is made on the first entry stored.

#include "store/session.h"

#include <QString>
#include <QStringList>

class QLineEdit;

namespace workspace::binding {

// The entries kept under `source`, sorted, each once; none when the store
// does not exist yet.
QStringList completions(const store::Session &session, const QString &source);
// Keeps `entry` (trimmed, at most 254 characters) under `source` unless it is
// empty or kept already.
void keepCompletion(const store::Session &session, const QString &source, const QString &entry);

// The box offers the source's entries as the user types, and keeps what it
// held when it is left.
void offerCompletions(store::Session &session, QLineEdit *box, const QString &source);

} // namespace workspace::binding
