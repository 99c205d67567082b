#include "platform/report/utilities.h"

#include "common/clock.h"
#include "platform/report/workareas.h"

#include <QPrinterInfo>

namespace platform::report {

namespace {
constexpr int kNameBuffer = 250;

ErrorSink &installedSink()
{
    static ErrorSink sink;
    return sink;
}

std::function<QString()> &installedPlaceholder()
{
    static std::function<QString()> source;
    return source;
}
} // namespace

void setErrorSink(ErrorSink sink)
{
    installedSink() = std::move(sink);
}

const ErrorSink &errorSink()
{
    return installedSink();
}

void setMissingPicture(std::function<QString()> source)
{
    installedPlaceholder() = std::move(source);
}

QString missingPicture()
{
    return installedPlaceholder() ? installedPlaceholder()() : QString();
}

bool skip(int number, const QString &message, const QString &statement, const QString &program, int line,
          const ErrorSink &log)
{
    if (number != kNotALayout)
        return false;
    if (log)
        log({common::clock().now(), QString::number(number), message, statement, program, QString::number(line)});
    return true;
}

QString systemDefaultPrinter()
{
    return QPrinterInfo::defaultPrinterName();
}

void getdefaultprinter(WorkAreas &areas, const DefaultPrinterSource &source)
{
    areas.setVar(QStringLiteral("nbufsize"), kNameBuffer);
    QString name = source ? source() : QString();
    // The spooler's buffer holds the name and its terminating zero.
    if (name.size() + 1 > kNameBuffer)
        name.clear();
    areas.setVar(QStringLiteral("cprinter"), name);
}

} // namespace platform::report
