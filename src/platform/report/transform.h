#pragma once
// TRANSFORM(value, picture): the xBase format codes and templates a layout
// uses to print amounts, dates and codes, such as "$999,999,999.99".

#include "platform/dbf/value.h"

#include <QString>

namespace platform::report {

// Formats `v` by `picture` ("@codes template", either part may be missing).
// Throws ExpressionError for a format code this writer does not know.
QString transform(const platform::dbf::Value &v, const QString &picture);

// Checks a picture without formatting anything; false and a reason when a
// format code is unknown. Lets a layout with a literal picture be refused early.
bool checkPicture(const QString &picture, QString *why);

} // namespace platform::report
