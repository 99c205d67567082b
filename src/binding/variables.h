#pragma once
// Public variables of the workspace in the kinds the rest of the program
// reads them as: amounts and sums are fixed-point decimals, counts and 0/1
// switches whole numbers, paths and captions text.

#include "platform/dbf/value.h"
#include "store/session.h"

#include <QString>
#include <QVariant>

namespace workspace::frame {

inline void setAmount(store::Session &s, const QString &name, const platform::dbf::Decimal &v)
{
    s.setVar(name, QVariant::fromValue(v));
}

inline void setCount(store::Session &s, const QString &name, qint64 v)
{
    s.setVar(name, QVariant::fromValue<qlonglong>(v));
}

inline void setText(store::Session &s, const QString &name, const QString &v)
{
    s.setVar(name, v);
}

// A number variable as a decimal, whether it holds a decimal or a whole number.
platform::dbf::Decimal amount(const store::Session &s, const QString &name);
qint64 count(const store::Session &s, const QString &name);
inline QString text(const store::Session &s, const QString &name) { return s.var(name).toString(); }

// A file named by a stored path exists (found without regard to letter case).
bool fileExists(const QString &path);

} // namespace workspace::frame
