#pragma once
// Whole files in and out, for the tests that damage a table's bytes.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace dbftest {

inline QByteArray readFile(const QString &p)
{
    QFile f(p);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

inline void writeFile(const QString &p, const QByteArray &bytes)
{
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace dbftest
