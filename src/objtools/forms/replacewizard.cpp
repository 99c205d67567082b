#include "objtools/forms/replacewizard.h"

#include "binding/fields.h"
#include "binding/services.h"
#include "common/forms/figurebox.h"
#include "common/forms/maskedbox.h"
#include "common/messages.h"
#include "objtools/forms/dialogparts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace objtools::forms {

using platform::dbf::Decimal;

namespace {

constexpr int kValueLength = 500;
constexpr int kFindLength = 200;

QLabel *named(const char *name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(true);
    return l;
}

void centre(QWidget *w)
{
    if (QScreen *screen = w->screen()) {
        w->adjustSize();
        const QRect area = screen->availableGeometry();
        w->move(area.center() - w->rect().center());
    }
}

void run(QObject *control, const std::function<void()> &handler)
{
    workspace::binding::handled(control, QStringLiteral("Click"), handler);
}

QComboBox *fieldChoice(const char *name, const std::vector<FieldEntry> &entries, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (const FieldEntry &e : entries)
        box->addItem(e.caption);
    box->setMaxVisibleItems(25);
    box->setCurrentIndex(-1);
    box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 22 + 40);
    return box;
}

// The advice and the Go, Reset and Cancel buttons the two replace dialogs end with.
void addGoResetCancel(QDialog *dialog, QVBoxLayout *layout, const QString &advice, const std::function<void()> &go,
                      const std::function<void()> &reset)
{
    layout->addWidget(named("Label3", advice, dialog));
    QPushButton *goButton = dialogButton("cmdGo", QStringLiteral("Go"), dialog);
    QPushButton *resetButton = dialogButton("cmdReset", QStringLiteral("Reset"), dialog);
    QPushButton *cancel = dialogButton("cmdCancel", QStringLiteral("Cancel"), dialog);
    layout->addLayout(buttonRow({goButton, resetButton, cancel}));
    QObject::connect(goButton, &QPushButton::clicked, dialog, [goButton, go] { run(goButton, go); });
    QObject::connect(resetButton, &QPushButton::clicked, dialog, reset);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

bool yes(const QString &title, const QString &text)
{
    return common::ask(title, text) == common::Answer::Yes;
}

// The text boxes take at most their limit, the multi-line one too.
void limit(QPlainTextEdit *box, int chars)
{
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, chars] {
        const QString text = box->toPlainText();
        if (text.size() <= chars)
            return;
        const QSignalBlocker quiet(box);
        box->setPlainText(text.left(chars));
        QTextCursor end = box->textCursor();
        end.movePosition(QTextCursor::End);
        box->setTextCursor(end);
    });
}

} // namespace

// ---------------------------------------------------------------- the wizard

ReplaceWizard::ReplaceWizard(store::Rows &rows, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("replace_fields_wizard"));
    setWindowTitle(QStringLiteral("Replace Fields Wizard"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    const std::pair<const char *, const char *> buttons[] = {
        {"cmdReplaceFieldWithValue", "Replace Field with a Value"},
        {"cmdSwapFieldValues", "Swap Field Values"},
        {"Command2", "Find and Replace Value in a Field"},
    };
    for (const auto &[name, text] : buttons) {
        QPushButton *b = dialogButton(name, QString::fromLatin1(text), this);
        layout->addWidget(b);
        const QString which = QString::fromLatin1(name);
        connect(b, &QPushButton::clicked, this, [this, b, which, &rows] {
            run(b, [this, which, &rows] {
                std::unique_ptr<QDialog> dialog;
                if (which == QLatin1String("cmdReplaceFieldWithValue"))
                    dialog = std::make_unique<ReplaceDialog>(rows, this);
                else if (which == QLatin1String("cmdSwapFieldValues"))
                    dialog = std::make_unique<SwapDialog>(rows, this);
                else
                    dialog = std::make_unique<FindReplaceDialog>(rows, this);
                centre(dialog.get());
                dialog->exec();
                rows.refreshAll();
            });
        });
    }
    QPushButton *close = dialogButton("Command1", QStringLiteral("Close"), this);
    layout->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Wide enough for the whole caption in the title bar.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 160);
}

// ---------------------------------------------------------------- replace with a value

ReplaceDialog::ReplaceDialog(store::Rows &rows, QWidget *parent)
    : QDialog(parent), rows_(rows), entries_(replaceList(rows.session()))
{
    setObjectName(QStringLiteral("replace_field_with_value"));
    setWindowTitle(QStringLiteral("Replace Object field with a value"));
    setModal(true);
    auto *grid = new QGridLayout;
    QLabel *fieldLabel = named("lblField", QStringLiteral("Field"), this);
    fields_ = fieldChoice("cboFieldList", entries_, this);
    fieldLabel->setBuddy(fields_);
    valueLabel_ = named("lblValue", QStringLiteral("Enter Value"), this);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("edtValue"));
    text_->setTabChangesFocus(true);
    limit(text_, kValueLength);
    quantity_ = new QLineEdit(this);
    quantity_->setObjectName(QStringLiteral("txtQty"));
    quantity_->setValidator(new QIntValidator(0, 999999999, quantity_));
    date_ = new QLineEdit(this);
    date_->setObjectName(QStringLiteral("txtDate"));
    date_->setMaxLength(20);
    date_->setPlaceholderText(workspace::binding::shortDateFormat());
    weight_ = new QLineEdit(this);
    weight_->setObjectName(QStringLiteral("txtWeight"));
    weight_->setInputMask(QStringLiteral("99.99"));
    common::forms::keepClicksInMask(weight_);
    common::forms::holdFigure(quantity_, common::forms::Figure::Number);
    common::forms::holdFigure(date_, common::forms::Figure::Date);
    common::forms::holdFigure(weight_, common::forms::Figure::Number);
    for (QLineEdit *box : {quantity_, date_, weight_})
        box->setFixedWidth(box->fontMetrics().averageCharWidth() * 14 + 16);
    grid->addWidget(fieldLabel, 0, 0);
    grid->addWidget(fields_, 0, 1);
    grid->addWidget(valueLabel_, 1, 0);
    auto *values = new QVBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{text_, quantity_, date_, weight_})
        values->addWidget(w);
    grid->addLayout(values, 1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    addGoResetCancel(this, layout,
                     QStringLiteral("This will replace the data in the fields you select.  It is highly recommended "
                                    "that you perform a quick backup of your appraisal before performing this "
                                    "activity."),
                     [this] { go(); }, [this] { reset(); });
    connect(fields_, &QComboBox::currentIndexChanged, this, &ReplaceDialog::chosen);
    reset();
}

void ReplaceDialog::chosen(int index)
{
    const EntryKind kind = index >= 0 ? entries_[size_t(index)].kind : EntryKind::Text;
    QWidget *shown = text_;
    QString label = QStringLiteral("Enter Value");
    switch (kind) {
    case EntryKind::Quantity:
        shown = quantity_;
        label = QStringLiteral("Enter Quantity");
        break;
    case EntryKind::Date:
        shown = date_;
        label = QStringLiteral("Enter Date");
        break;
    case EntryKind::Weight:
        shown = weight_;
        label = QStringLiteral("Enter Weight");
        break;
    default: break;
    }
    for (QWidget *w : std::initializer_list<QWidget *>{text_, quantity_, date_, weight_})
        w->setVisible(w == shown);
    valueLabel_->setText(label);
    valueLabel_->setBuddy(shown);
    if (index >= 0)
        shown->setFocus(Qt::OtherFocusReason);
}

void ReplaceDialog::reset()
{
    text_->clear();
    quantity_->setText(QStringLiteral("0"));
    date_->clear();
    weight_->setText(QStringLiteral("00.00"));
    fields_->setCurrentIndex(-1);
    chosen(-1);
    fields_->setFocus(Qt::OtherFocusReason);
}

void ReplaceDialog::go()
{
    const int index = fields_->currentIndex();
    if (index < 0) {
        common::info(QStringLiteral("No field chosen"),
                     QStringLiteral("Choose the field to replace first; no object was changed."));
        fields_->setFocus(Qt::OtherFocusReason);
        return;
    }
    const FieldEntry entry = entries_[size_t(index)];
    ReplaceValue value;
    value.text = text_->toPlainText();
    value.quantity = quantity_->text().trimmed().toLongLong();
    if (entry.kind == EntryKind::Date && !date_->text().trimmed().isEmpty()) {
        value.date = workspace::binding::readTypedDate(date_->text());
        if (!value.date.isValid()) {
            common::info(QStringLiteral("Date not valid"),
                         QStringLiteral("Enter the date as %1, or leave it empty to empty the date of every object.")
                             .arg(workspace::binding::shortDateFormat()));
            date_->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    QString weight = weight_->text().trimmed();
    if (weight == QLatin1String("."))
        weight.clear();
    Decimal::parse(weight.toStdString(), value.weight);
    value.weight = value.weight.rescaled(2);
    if (yes(QStringLiteral("Replace confirmation"), replaceQuestion(entry))) {
        replaceFieldWithValue(rows_.session(), entry, value);
        rows_.refreshAll();
    }
    reset();
    if (!yes(QStringLiteral("Replace another?"), QStringLiteral("Do you want to replace another field value?")))
        accept();
}

// ---------------------------------------------------------------- swap

SwapDialog::SwapDialog(store::Rows &rows, QWidget *parent)
    : QDialog(parent), rows_(rows), entries_(swapList(rows.session()))
{
    setObjectName(QStringLiteral("swap_field_values"));
    setWindowTitle(QStringLiteral("Swap  Object Field Values "));
    setModal(true);
    auto *grid = new QGridLayout;
    QLabel *l1 = named("Label1", QStringLiteral("Swap this field data"), this);
    first_ = fieldChoice("cboOldField", entries_, this);
    l1->setBuddy(first_);
    QLabel *l2 = named("Label2", QStringLiteral("With this field data"), this);
    second_ = fieldChoice("cboNewField", entries_, this);
    l2->setBuddy(second_);
    grid->addWidget(l1, 0, 0);
    grid->addWidget(first_, 0, 1);
    grid->addWidget(l2, 1, 0);
    grid->addWidget(second_, 1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(named("Label3",
                            QStringLiteral("This will swap the data in the two fields you select.  It is highly "
                                           "recommended that you perform a quick backup of your appraisal before "
                                           "performing this activity."),
                            this));
    QPushButton *swapButton = dialogButton("cmdSwap", QStringLiteral("Swap"), this);
    QPushButton *cancel = dialogButton("cmdCancel", QStringLiteral("Cancel"), this);
    layout->addLayout(buttonRow({swapButton, cancel}));
    connect(swapButton, &QPushButton::clicked, this, [this, swapButton] { run(swapButton, [this] { swap(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void SwapDialog::keyPressEvent(QKeyEvent *event)
{
    // Only Cancel closes this one.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SwapDialog::swap()
{
    const int a = first_->currentIndex(), b = second_->currentIndex();
    if (a < 0 || b < 0) {
        common::info(QStringLiteral("No field chosen"),
                     QStringLiteral("Choose both fields to swap first; no object was changed."));
        return;
    }
    const FieldEntry first = entries_[size_t(a)], second = entries_[size_t(b)];
    if (yes(QStringLiteral("Swap Confirmation"), swapQuestion(first, second))) {
        swapFieldValues(rows_.session(), first, second);
    } else {
        rows_.session().area("object").goTop();
    }
    rows_.refreshAll();
    first_->setCurrentIndex(-1);
    second_->setCurrentIndex(-1);
    if (!yes(QStringLiteral("Swap another?"), QStringLiteral("Do you want to swap another field value?")))
        accept();
}

// ---------------------------------------------------------------- find and replace

FindReplaceDialog::FindReplaceDialog(store::Rows &rows, QWidget *parent) : QDialog(parent), rows_(rows)
{
    setObjectName(QStringLiteral("find_replace_field_value"));
    setWindowTitle(QStringLiteral("Replace Object field value with another value"));
    setModal(true);
    auto *grid = new QGridLayout;
    QLabel *findLabel = named("lblField", QStringLiteral("Find"), this);
    find_ = new QLineEdit(this);
    find_->setObjectName(QStringLiteral("txtFind"));
    find_->setMaxLength(kFindLength);
    findLabel->setBuddy(find_);
    QLabel *replaceLabel = named("lblValue", QStringLiteral("Replace With"), this);
    replace_ = new QLineEdit(this);
    replace_->setObjectName(QStringLiteral("txtReplace"));
    replace_->setMaxLength(kFindLength);
    replaceLabel->setBuddy(replace_);
    for (QLineEdit *box : {find_, replace_})
        box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 60 + 16);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(find_, 0, 1);
    grid->addWidget(replaceLabel, 1, 0);
    grid->addWidget(replace_, 1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    addGoResetCancel(this, layout,
                     QStringLiteral("This will replace the data in the find field with the data in the replace field "
                                    "on all objects.  It is highly recommended that you perform a quick backup of "
                                    "your appraisal before performing this activity."),
                     [this] { go(); }, [this] { reset(); });
    find_->setFocus();
}

void FindReplaceDialog::reset()
{
    find_->clear();
    replace_->clear();
    find_->setFocus(Qt::OtherFocusReason);
}

void FindReplaceDialog::go()
{
    if (yes(QStringLiteral("Replace confirmation"), findReplaceQuestion(find_->text()))) {
        findReplaceFieldValue(rows_.session(), find_->text(), replace_->text());
        rows_.refreshAll();
    }
    if (yes(QStringLiteral("Replace another?"),
            QStringLiteral(" All done....Do you want to replace another field value?")))
        reset();
    else
        accept();
}

void FindReplaceDialog::done(int result)
{
    rows_.session().area("object").goTop();
    rows_.moved(QStringLiteral("object"));
    QDialog::done(result);
}

// ----------------------------------------------------------------

void replace_fields_wizard(store::Rows &rows, QWidget *parent)
{
    ReplaceWizard wizard(rows, parent);
    centre(&wizard);
    wizard.exec();
    rows.refreshAll();
}

} // namespace objtools::forms
