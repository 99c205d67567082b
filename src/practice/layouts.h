#pragma once
// The report layouts the practice books ship inside the program, and the one
// way they are run: a selection opened under the alias its layout prints,
// previewed with the routines that give its group totals, and closed again
// however the run ends.

#include "platform/dbf/table.h"
#include "platform/report/callbacks.h"
#include "platform/report/listener.h"
#include "store/session.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace practice {

// ":/practice/reports/<name>.tvl", with the resources made available first.
QString shippedLayout(const QString &name);

// The sum of `amount` over the rows of the work area `alias` whose `group`
// equals the current row's: what a group footer prints (its footer sees the
// last row of its group). Zero without a current row.
platform::dbf::Decimal groupTotal(store::Session &session, const QString &alias,
                                  const std::function<QString(platform::dbf::Table &, uint32_t)> &group,
                                  const std::function<platform::dbf::Decimal(platform::dbf::Table &, uint32_t)> &amount);

// Opens `result` as `alias`, previews `layout` over it (printing asks for the
// printer), then closes `alias` and releases `variables`, also on a failure.
void previewResult(store::Session &session, std::shared_ptr<platform::dbf::Table> result, const QString &alias,
                   const QString &layout, platform::report::Callbacks &routines,
                   platform::report::ListenerOptions options, const QStringList &variables);

} // namespace practice
