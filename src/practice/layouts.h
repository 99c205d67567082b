#pragma once
// The report layouts the practice books ship inside the program.

#include <QString>

namespace practice {

// ":/practice/reports/<name>.tvl", with the resources made available first.
QString shippedLayout(const QString &name);

} // namespace practice
