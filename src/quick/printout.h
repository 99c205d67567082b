#pragma once
// The quick appraisal's printout: one chained document of its merged cover
// documents, its signature pages and its object report, closed by the
// layout every chained report ends with, previewed once (no counting pass).
// The covers are merged in the copy `covercur`; `quick` is never written.

#include "platform/report/listener.h"
#include "store/rows.h"

#include <QString>
#include <QStringList>

namespace quick {

// ":/quick/reports/<name>.tvl", with the resources made available first.
QString quickLayout(const QString &name);

// The closing layout of the chain. The appraisal report's own `AppraisalReport`
// is installed here once it is built; until then a closing layout of ours
// without bands ends the job.
QString closingLayout();
void setClosingLayout(const QString &path);

// `Command5`: the current row printed, into the preview (a PDF for the
// tests). Returns the layouts queued, by name, in their order. Nothing
// happens without a row.
QStringList printQuick(store::Rows &rows, platform::report::ListenerOptions options = {},
                       platform::report::Listener::Mode mode = platform::report::Listener::Mode::Preview);

} // namespace quick
