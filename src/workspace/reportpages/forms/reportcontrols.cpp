#include "workspace/reportpages/forms/reportcontrols.h"

#include "binding/fields.h"
#include "binding/services.h"
#include "workspace/frame/forms/appraisalwindow.h"
#include "workspace/frame/reportfont.h"
#include "workspace/reportpages/reportsettings.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace workspace::reportpages::forms {

namespace {

// The option group over `report_f`: the option whose caption the field
// holds is marked; a click writes its caption.
class FormatBinding : public QObject {
public:
    FormatBinding(store::Rows &rows, QButtonGroup *group, std::function<void()> chosen, QObject *parent)
        : QObject(parent), rows_(rows), group_(group), chosen_(std::move(chosen))
    {
        connect(group, &QButtonGroup::idClicked, this, [this](int id) {
            workspace::binding::handled(group_->button(id), "Click", [this, id] {
                if (!rows_.isOpen("preferences"))
                    return;
                const QString caption = reportFormats().at(id);
                if (rows_.value("preferences", "report_f").toString().trimmed() == caption)
                    return;
                if (rows_.write("preferences", "report_f", caption) && chosen_)
                    chosen_();
                load();
            });
        });
        connect(&rows, &store::Rows::valueChanged, this, [this](const QString &alias, const QString &field) {
            if (alias == QLatin1String("preferences") && field == QLatin1String("report_f"))
                load();
        });
        connect(&rows, &store::Rows::positionChanged, this, [this](const QString &alias) {
            if (alias == QLatin1String("preferences"))
                load();
        });
        connect(&rows, &store::Rows::everythingChanged, this, [this] { load(); });
        load();
    }

    void load()
    {
        const QString stored = rows_.value("preferences", "report_f").toString().trimmed();
        const int id = int(reportFormats().indexOf(stored));
        // None marked when the field holds no format.
        group_->setExclusive(false);
        for (QAbstractButton *b : group_->buttons())
            b->setChecked(group_->id(b) == id);
        group_->setExclusive(true);
    }

private:
    store::Rows &rows_;
    QButtonGroup *group_;
    std::function<void()> chosen_;
};

PrinterChooser &printerChooser()
{
    static PrinterChooser chooser;
    return chooser;
}

class HintFilter : public QObject {
public:
    HintFilter(store::Rows &rows, QLabel *area, QString variable, QString resting, QObject *parent)
        : QObject(parent), rows_(rows), area_(area), variable_(std::move(variable)), resting_(std::move(resting))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Enter)
            area_->setText(rows_.var(variable_).toString());
        else if (event->type() == QEvent::Leave)
            area_->setText(rows_.var(resting_).toString());
        return QObject::eventFilter(watched, event);
    }

private:
    store::Rows &rows_;
    QLabel *area_;
    QString variable_;
    QString resting_;
};

} // namespace

QWidget *formatOptions(store::Rows &rows, const std::function<void()> &chosen, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("Optiongroup1"));
    box->setAccessibleName(QStringLiteral("Report format"));
    auto *layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setVerticalSpacing(2);
    auto *group = new QButtonGroup(box);
    const QStringList &formats = reportFormats();
    for (int i = 0; i < formats.size(); ++i) {
        auto *option = new QRadioButton(formats[i], box);
        option->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        group->addButton(option, i);
        // Two columns: A to F, then G to K.
        layout->addWidget(option, i % 6, i / 6);
    }
    layout->setColumnStretch(2, 1);
    new FormatBinding(rows, group, chosen, box);
    return box;
}

QComboBox *fontList(store::Rows &rows, const QString &tip, const std::function<void()> &chosen, QWidget *parent)
{
    auto *fonts = new QComboBox(parent);
    fonts->setObjectName(QStringLiteral("Combo1"));
    fonts->setToolTip(tip);
    fonts->setAccessibleName(QStringLiteral("Report font"));
    workspace::binding::bindChoice(rows, fonts, "preferences", "rep_font", reportFonts())->afterWrite = chosen;
    fonts->setMaxVisibleItems(25);
    fonts->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return fonts;
}

void formatWasChosen(store::Rows &rows, workspace::forms::AppraisalWindow *window)
{
    store::Session &session = rows.session();
    formatChosen(session);
    if (!window)
        return;
    // The format K rule of "Create Report" follows the field it listens to;
    // the objects page offers the fields of the format (the editors of a
    // record another workstation edits are its own concern in shared use).
    if (!session.multi)
        window->reportFieldsSetup();
}

void fontWasChosen(store::Rows &rows)
{
    workspace::frame::setfontformat(rows.session());
}

void showHint(store::Rows &rows, QWidget *control, QLabel *area, const QString &variable, const QString &resting)
{
    control->setAttribute(Qt::WA_Hover);
    control->installEventFilter(new HintFilter(rows, area, variable, resting, control));
}

PrinterChooser setPrinterChooser(PrinterChooser chooser)
{
    PrinterChooser previous = std::move(printerChooser());
    printerChooser() = std::move(chooser);
    return previous;
}

QString choosePrinter(QWidget *parent, const QString &current)
{
    if (printerChooser())
        return printerChooser()(parent, current);
    QPrinter printer;
    if (!current.isEmpty())
        printer.setPrinterName(current);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Select Printer"));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // Output to a file is no printer the program could keep.
    return printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString();
}

QWidget *scrolledBody(QWidget *page)
{
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto *body = new QWidget(scroll);
    scroll->setWidget(body);
    return body;
}

QLabel *captionFor(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    QString name = text.trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    buddy->setAccessibleName(name);
    return label;
}

} // namespace workspace::reportpages::forms
