#include "installation.h"

#include "common/errors.h"

#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>

namespace install {

namespace {

// One page that shows the parts of an object's page in format `letter`:
// the heading, the picture beside the descriptive fields, and the values.
void sampleReport(const QString &path, QChar letter)
{
    QPdfWriter pdf(path);
    pdf.setTitle(QStringLiteral("Sample of Report Format %1").arg(letter));
    pdf.setCreator(QStringLiteral("Tavrell Ostrand Edition"));
    pdf.setPageSize(QPageSize(QPageSize::Letter));
    pdf.setResolution(72);
    QPainter p(&pdf);
    if (!p.isActive())
        throw common::Error("Cannot write " + path.toStdString());
    QFont heading("Liberation Sans");
    heading.setPixelSize(26);
    heading.setBold(true);
    QFont text("Liberation Sans");
    text.setPixelSize(12);
    p.setFont(heading);
    p.drawText(QRect(36, 36, 540, 40), Qt::AlignLeft, QStringLiteral("Report Format %1").arg(letter));
    p.setFont(text);
    p.drawText(QRect(36, 76, 540, 20), Qt::AlignLeft,
               QStringLiteral("How an object of the appraisal prints in this format."));
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.drawLine(36, 104, 576, 104);
    const bool pictureBeside = letter.unicode() % 2 == 1;
    const QRect picture = pictureBeside ? QRect(36, 120, 220, 165) : QRect(36, 120, 540, 240);
    p.setBrush(QColor(235, 238, 242));
    p.drawRect(picture);
    p.drawText(picture, Qt::AlignCenter, QStringLiteral("Picture"));
    int y = pictureBeside ? 120 : 380;
    const int x = pictureBeside ? 276 : 36;
    p.setPen(Qt::black);
    for (const char *line : {"Object 1", "Type: Chest of drawers", "Material: Walnut", "Date: Circa 1820",
                             "Origin: American", "Description: Four graduated drawers on bracket feet.",
                             "Condition: Good, with wear consistent with age.", "Replacement Value: $4,500.00"}) {
        p.drawText(QRect(x, y, 576 - x, 18), Qt::AlignLeft, QString::fromLatin1(line));
        y += 22;
    }
    p.end();
    if (!QFile::exists(path))
        throw common::Error("Cannot write " + path.toStdString());
}

} // namespace

void writeSampleReports(const QString &folder)
{
    for (char letter = 'a'; letter <= 'k'; ++letter)
        sampleReport(folder + "/samplereport" + letter + ".pdf", QChar(letter).toUpper());
}

} // namespace install
