#pragma once
// GoogleTest prints a QString as a list of characters, since it can be
// iterated; a failing comparison reads better as the text itself.

#include <QString>

#include <gtest/gtest.h>

#include <ostream>

namespace testing::internal {

template <>
class UniversalPrinter<QString> {
public:
    static void Print(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
};

} // namespace testing::internal
