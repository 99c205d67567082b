#include "reports/forms/reportformats.h"

#include "binding/forms/controls.h"
#include "binding/services.h"
#include "common/tools.h"
#include "images/outside.h"
#include "reports/forms/startpage.h"
#include "reports/sidereports.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports::forms {

using workspace::binding::handled;

namespace {

const QString kNoDescription = QStringLiteral("Report Descriptions appear here.");

} // namespace

QString formatDescription(char letter)
{
    static const char *const lines[] = {
        "Format A has the object or item information printed first followed by the three object pictures pictures.",
        "Format B, has the object or item ID, category, and value followed by the three object images and then prints "
        "the item information and flex fields.",
        "Format C is the same as format A except it only prints a single large image using the image that is in the "
        "first  picture location on each object or item.",
        "Format D has one large image and two smaller images to the right of the larger image.",
        "Format E is the condensed report format and only prints the object or item ID, description, category, value, "
        "and a thumbnail of the first object or item image.",
        "Format F is the condensed report format and only prints the object or item ID, material, maker, title, "
        "measuerments, value, and a thumbnail of the first object or item image.",
        "Format G is the condensed report format and only prints the object or item ID, description, title, condition, "
        "provenance, measurements, value, and a thumbnail of the first object or item image.",
        "Format H is a condensed report format and only prints the object or item ID, description, category, type, and "
        "value, and a picture of the first object or item image.",
        "Format I is a condensed report format and only prints the object or item ID, type, material, date, origin, "
        "maker, inscription, subject, category, value, and a picture of the first object or item image.",
        "Format J is a report format that prints all fields with the the first object image at the top of the report "
        "page",
        "Format K is a report format that prints all fields with the three object images at the top of the report page.  "
        "This format includes the set details and comparables in the body of the report",
    };
    return letter >= 'a' && letter <= 'k' ? QString::fromLatin1(lines[letter - 'a']) : QString();
}

QString samplePath(const store::Session &session, char letter)
{
    return session.datafolder() + QStringLiteral("sharedfiles") + QDir::separator() + QStringLiteral("samplereport") +
           QChar::fromLatin1(letter) + QStringLiteral(".pdf");
}

ReportFormats::ReportFormats(store::Session &session, QWidget *parent) : QDialog(parent), session_(session)
{
    setObjectName(QStringLiteral("selectreportformat"));
    setWindowTitle(QStringLiteral("Preview Report Formats"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    description_ = new QLabel(kNoDescription, this);
    description_->setObjectName(QStringLiteral("lblDescription"));
    description_->setWordWrap(true);
    // Room for the longest line, so no description is cut.
    description_->setMinimumWidth(560);
    description_->setMinimumHeight(description_->fontMetrics().lineSpacing() * 4);
    description_->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(description_);
    auto *grid = new QGridLayout;
    for (char letter = 'a'; letter <= 'k'; ++letter) {
        const QChar upper = QChar::fromLatin1(char(letter - 'a' + 'A'));
        QPushButton *b = workspace::forms::button(QStringLiteral("cmdFormat%1").arg(upper),
                                                  QStringLiteral("Click here to see a preview of Format %1").arg(upper),
                                                  QString(), this);
        b->setProperty("formatLetter", QChar::fromLatin1(letter));
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, b, letter] {
            handled(b, QStringLiteral("Click"),
                    [this, letter] { images::imageedit(samplePath(session_, letter), images::documentKinds()); });
        });
        const int i = letter - 'a';
        grid->addWidget(b, i % 6, i / 6);
    }
    layout->addLayout(grid);
    layout->addWidget(label(QStringLiteral("These samples are only of the object detail section of the report.  For a "
                                           "complete report sample, please contact us."),
                            this));
    auto *row = new QHBoxLayout;
    QPushButton *close = workspace::forms::button(QStringLiteral("cmdClose"), QStringLiteral("Close"), QString(), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    row->addStretch();
    row->addWidget(close);
    layout->addLayout(row);
    adjustSize();
}

bool ReportFormats::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter)
        description_->setText(formatDescription(watched->property("formatLetter").toChar().toLatin1()));
    else if (event->type() == QEvent::Leave)
        description_->setText(kNoDescription);
    return QDialog::eventFilter(watched, event);
}

void registerFormatTools(store::Session &session)
{
    store::Session *s = &session;
    common::registerTool(QStringLiteral("selectreportformat"), [s] {
        ReportFormats window(*s, QApplication::activeWindow());
        window.exec();
    });
    common::registerTool(QStringLiteral("categorylist"),
                         [s] { listReport(*s, QStringLiteral("category"), reportOutput()); });
    common::registerTool(QStringLiteral("scategorylist"),
                         [s] { listReport(*s, QStringLiteral("scategory"), reportOutput()); });
}

} // namespace reports::forms
