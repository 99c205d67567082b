#include "platform/report/paper.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace platform::report {

QPageSize localePaper(const QLocale &locale)
{
    static const QLocale::Territory kLetter[] = {
        QLocale::UnitedStates, QLocale::PuertoRico, QLocale::Canada,    QLocale::Mexico,
        QLocale::Guatemala,    QLocale::ElSalvador, QLocale::Honduras,  QLocale::Nicaragua,
        QLocale::CostaRica,    QLocale::Panama,     QLocale::DominicanRepublic, QLocale::Colombia,
        QLocale::Venezuela,    QLocale::Chile,      QLocale::Philippines,
    };
    if (locale.language() == QLocale::C || locale.territory() == QLocale::AnyTerritory)
        return QPageSize(QPageSize::Letter);
    for (QLocale::Territory t : kLetter)
        if (locale.territory() == t)
            return QPageSize(QPageSize::Letter);
    return QPageSize(QPageSize::A4);
}

QPageSize defaultPaper()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull() && printer.defaultPageSize().isValid())
        return printer.defaultPageSize();
    return localePaper();
}

void givePaper(QPrinter &printer)
{
    const bool device = printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty() &&
                        !QPrinterInfo::printerInfo(printer.printerName()).isNull();
    if (!device)
        printer.setPageSize(localePaper());
}

} // namespace platform::report
