#pragma once
// The report layouts the libraries ship inside the program, and the one way
// they run: rows opened under the alias their layout prints, previewed, and
// closed again however the run ends.

#include "platform/dbf/table.h"
#include "platform/report/listener.h"
#include "store/session.h"

#include <QString>

#include <memory>

namespace libraries {

// ":/libraries/reports/<name>.tvl".
QString shippedLayout(const QString &name);

// Opens `result` as `alias`, previews `layout` over it (printing asks for
// the printer) and closes `alias` again.
void previewRows(store::Session &session, std::shared_ptr<platform::dbf::Table> result, const QString &alias,
                 const QString &layout, platform::report::ListenerOptions options);

} // namespace libraries
