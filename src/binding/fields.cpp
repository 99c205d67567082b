#include "binding/fields.h"

#include "binding/services.h"
#include "common/forms/fitting.h"
#include "common/forms/maskedbox.h"
#include "common/messages.h"
#include "store/schema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QValidator>
#include <QVBoxLayout>

namespace workspace::binding {

using platform::dbf::Date;
using platform::dbf::Decimal;
using platform::dbf::Value;

namespace {

const QColor kFocus(208, 241, 249);
const QColor kRest(Qt::white);

// `_bcget` and `_bclost` as start-up leaves them: a colour, or an RGB number.
QColor colourVar(const store::Session &session, const char *name, const QColor &fallback)
{
    const QVariant v = session.var(name);
    if (!v.isValid())
        return fallback;
    if (v.metaType() == QMetaType::fromType<QColor>())
        return v.value<QColor>();
    bool ok = false;
    const qlonglong rgb = v.toLongLong(&ok);
    if (!ok)
        return fallback;
    // xBase RGB() numbers hold red in the low byte.
    return QColor(int(rgb & 0xff), int((rgb >> 8) & 0xff), int((rgb >> 16) & 0xff));
}

void paint(QWidget *w, const QColor &c)
{
    // The disabled look stays the style's, so a box that cannot be typed in looks it.
    QPalette p = w->palette();
    p.setColor(QPalette::Active, QPalette::Base, c);
    p.setColor(QPalette::Inactive, QPalette::Base, c);
    w->setPalette(p);
}

// The width of a text column as the schema declares it, else as the open
// file has it; 0 (no limit) for a memo.
int columnWidth(store::Rows &rows, const QString &alias, const std::string &field)
{
    auto textWidth = [](const platform::dbf::FieldDef &f) {
        return f.type == platform::dbf::Type::Character || f.type == platform::dbf::Type::Varchar ? f.width : 0;
    };
    if (const store::schema::TableDef *def = store::schema::find(alias))
        for (const platform::dbf::FieldDef &f : def->fields)
            if (QString::fromStdString(f.name).compare(QString::fromStdString(field), Qt::CaseInsensitive) == 0)
                return textWidth(f);
    if (rows.isOpen(alias)) {
        const auto &st = rows.area(alias).table().structure();
        const int i = st.indexOf(field);
        if (i >= 0)
            return textWidth(st.field(i));
    }
    return 0;
}

// Letters only, turned to capitals as they are typed.
class LettersValidator : public QValidator {
public:
    LettersValidator(bool upper, QObject *parent) : QValidator(parent), upper_(upper) {}
    State validate(QString &input, int &) const override
    {
        for (const QChar c : input)
            if (!c.isLetter())
                return Invalid;
        if (upper_)
            input = input.toUpper();
        return Acceptable;
    }

private:
    bool upper_;
};

class UpperValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

QString trimRight(const QString &s)
{
    int n = int(s.size());
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

class TextBinding : public Binding {
public:
    TextBinding(store::Rows &rows, QLineEdit *box, const QString &alias, const std::string &field, const TextRules &rules)
        : Binding(rows, box, alias, field), box_(box), rules_(rules)
    {
        const int width = rules.maxLength > 0 ? rules.maxLength : columnWidth(rows, alias, field);
        if (!rules.inputMask.isEmpty()) {
            box->setInputMask(rules.inputMask);
            common::forms::fitToMask(box);
            common::forms::keepClicksInMask(box);
        } else {
            if (width > 0)
                box->setMaxLength(width);
            common::forms::fitToStartOf(box, width);
        }
        if (rules.lettersOnly)
            box->setValidator(new LettersValidator(rules.upper, box));
        else if (rules.upper)
            box->setValidator(new UpperValidator(box));
        box->setReadOnly(rules.readOnly);
        connect(box, &QLineEdit::returnPressed, this, [this] { handled(control_, "KeyPress", [this] { commit(); }); });
        load();
    }

    void load() override
    {
        if (!box_)
            return;
        box_->setText(rows_.value(alias_, field_).toString());
        // A long value shows from its beginning.
        if (!box_->hasFocus())
            box_->setCursorPosition(0);
    }

    void commit() override
    {
        if (!box_ || rules_.readOnly || !rows_.isOpen(alias_))
            return;
        QString text;
        if (!rules_.inputMask.isEmpty()) {
            // Nothing typed stores nothing; otherwise the mask's fixed
            // characters are stored with what was typed.
            QLineEdit empty;
            empty.setInputMask(rules_.inputMask);
            text = box_->text() == empty.text() ? QString() : box_->displayText();
        } else {
            text = box_->text();
        }
        if (rules_.upper)
            text = text.toUpper();
        if (trimRight(text) == trimRight(rows_.value(alias_, field_).toString()))
            return;
        if (rows_.write(alias_, field_, text) && afterWrite)
            afterWrite();
    }

private:
    QPointer<QLineEdit> box_;
    TextRules rules_;
};

void refuseDate(const QString &typed)
{
    refuseFigure(QStringLiteral("Date Not Stored"),
                 QStringLiteral("\"%1\" is not a date. Type the date as month/day/year, for example 04/14/2025.").arg(typed));
}

class DateBinding : public Binding {
public:
    DateBinding(store::Rows &rows, QLineEdit *box, const QString &alias, const std::string &field)
        : Binding(rows, box, alias, field), box_(box)
    {
        holdFigure(Figure::Date);
        common::forms::fitToLongest(box, common::forms::longestDates(shortDateFormat()));
        connect(box, &QLineEdit::returnPressed, this, [this] { handled(control_, "KeyPress", [this] { commit(); }); });
        load();
    }

    void load() override
    {
        if (!box_)
            return;
        const QDate d = rows_.value(alias_, field_).toDate().toQDate();
        box_->setText(d.isValid() ? QLocale().toString(d, shortDateFormat()) : QString());
    }

    void commit() override
    {
        if (!box_ || !rows_.isOpen(alias_))
            return;
        const QString text = box_->text().trimmed();
        Date date;
        if (!text.isEmpty()) {
            const QDate d = readTypedDate(text);
            if (!d.isValid()) {
                // The stored date shows again before the message, so the
                // focus the message takes finds nothing more to refuse.
                load();
                refuseDate(text);
                return;
            }
            date = Date::fromQDate(d);
        }
        if (date == rows_.value(alias_, field_).toDate()) {
            load(); // the date as the box shows dates, however it was typed
            return;
        }
        if (rows_.write(alias_, field_, date) && afterWrite)
            afterWrite();
    }

private:
    QPointer<QLineEdit> box_;
};

// A typed date, as a date box takes it, and the time of day after it (none
// is midnight): 04/14/2025 02:30:00 PM, 4/14/2025 2:30 PM, 4/14/2025 14:30.
QDateTime readTypedDateTime(const QString &text)
{
    const QString t = text.simplified();
    const qsizetype space = t.indexOf(' ');
    const QDate date = readTypedDate(t.left(space));
    if (!date.isValid())
        return {};
    if (space < 0)
        return QDateTime(date, QTime(0, 0));
    const QString clock = t.mid(space + 1).toUpper();
    for (const char *format : {"h:mm:ss AP", "h:mm AP", "h:mm:ssAP", "h:mmAP", "H:mm:ss", "H:mm"}) {
        const QTime time = QTime::fromString(clock, QString::fromLatin1(format));
        if (time.isValid())
            return QDateTime(date, time);
    }
    return {};
}

class DateTimeBinding : public Binding {
public:
    DateTimeBinding(store::Rows &rows, QLineEdit *box, const QString &alias, const std::string &field)
        : Binding(rows, box, alias, field), box_(box)
    {
        holdFigure(Figure::DateTime);
        connect(box, &QLineEdit::returnPressed, this, [this] { handled(control_, "KeyPress", [this] { commit(); }); });
        load();
    }

    static QString format() { return shortDateFormat() + QStringLiteral(" hh:mm:ss AP"); }

    void load() override
    {
        if (!box_)
            return;
        const platform::dbf::DateTime t = rows_.value(alias_, field_).toDateTime();
        box_->setText(t.empty() ? QString() : QLocale().toString(t.toQDateTime(), format()));
    }

    void commit() override
    {
        if (!box_ || !rows_.isOpen(alias_))
            return;
        const QString text = box_->text().trimmed();
        platform::dbf::DateTime stamp;
        if (!text.isEmpty()) {
            QDateTime t = QLocale().toDateTime(text, format());
            if (!t.isValid())
                t = readTypedDateTime(text);
            if (!t.isValid()) {
                load();
                refuseFigure(QStringLiteral("Date Not Stored"),
                             QStringLiteral("\"%1\" is not a date and time. Type the date as month/day/year, and the time "
                                            "after it, for example 04/14/2025 02:30:00 PM.")
                                 .arg(text));
                return;
            }
            stamp = platform::dbf::DateTime::fromQDateTime(t);
        }
        if (stamp == rows_.value(alias_, field_).toDateTime())
            return;
        if (rows_.write(alias_, field_, stamp) && afterWrite)
            afterWrite();
    }

private:
    QPointer<QLineEdit> box_;
};

QString moneyText(const Decimal &amount)
{
    const Decimal cents = amount.rescaled(2);
    QString digits = QString::fromStdString(cents.toString(2));
    const bool negative = digits.startsWith('-');
    if (negative)
        digits.remove(0, 1);
    const int point = int(digits.indexOf('.'));
    QString whole = digits.left(point);
    for (int i = int(whole.size()) - 3; i > 0; i -= 3)
        whole.insert(i, ',');
    return QString(negative ? "-$" : "$") + whole + digits.mid(point);
}

class MoneyBinding : public Binding {
public:
    MoneyBinding(store::Rows &rows, QLineEdit *box, const QString &alias, const std::string &field)
        : Binding(rows, box, alias, field), box_(box)
    {
        holdFigure(Figure::Amount);
        box->setAlignment(Qt::AlignRight);
        // Right-aligned, a box too narrow would show the tail of an amount alone.
        common::forms::fitToLongest(box, common::forms::longestAmounts());
        connect(box, &QLineEdit::returnPressed, this, [this] { handled(control_, "KeyPress", [this] { commit(); }); });
        load();
    }

    void load() override
    {
        if (!box_)
            return;
        const Decimal amount = rows_.value(alias_, field_).toDecimal();
        box_->setText(box_->hasFocus() ? QString::fromStdString(amount.rescaled(2).toString(2)) : moneyText(amount));
    }

    void entering() override
    {
        if (box_)
            box_->setText(QString::fromStdString(rows_.value(alias_, field_).toDecimal().rescaled(2).toString(2)));
    }

    void commit() override
    {
        if (!box_ || !rows_.isOpen(alias_))
            return;
        const QString typed = box_->text().trimmed();
        QString text = typed;
        text.remove('$').remove(',');
        Decimal amount;
        static const QRegularExpression form(QStringLiteral("^-?\\d{0,9}(\\.\\d{0,2})?$"));
        if (!form.match(text).hasMatch() || !Decimal::parse(text.toStdString(), amount)) {
            // As with a date: the stored amount shows again, and the user is told what was not taken.
            load();
            refuseFigure(QStringLiteral("Amount Not Stored"),
                         QStringLiteral("\"%1\" is not an amount. Type dollars and cents of up to nine digits "
                                        "before the point, for example 3,800.00.")
                             .arg(typed));
            return;
        }
        amount = amount.rescaled(4);
        if (amount == rows_.value(alias_, field_).toDecimal()) {
            load();
            return;
        }
        if (rows_.write(alias_, field_, amount) && afterWrite)
            afterWrite();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool handled = Binding::eventFilter(watched, event);
        if (event->type() == QEvent::FocusOut)
            load();
        return handled;
    }

private:
    QPointer<QLineEdit> box_;
};

class MemoBinding : public Binding {
public:
    MemoBinding(store::Rows &rows, QPlainTextEdit *box, const QString &alias, const std::string &field, const MemoRules &rules)
        : Binding(rows, box, alias, field), box_(box), rules_(rules)
    {
        if (rules.doubleClick)
            box->viewport()->installEventFilter(this);
        load();
    }

    void load() override
    {
        if (!box_)
            return;
        const QString text = rows_.value(alias_, field_).toString();
        if (box_->toPlainText() != text)
            box_->setPlainText(text);
    }

    void commit() override
    {
        if (!box_ || !rows_.isOpen(alias_))
            return;
        const QString text = box_->toPlainText();
        // The box shows a stored CR LF as one line break: a memo left as it
        // was is not written again.
        QString stored = rows_.value(alias_, field_).toString();
        if (text == stored.replace(QLatin1String("\r\n"), QLatin1String("\n")))
            return;
        if (rows_.write(alias_, field_, text) && afterWrite)
            afterWrite();
    }

    const MemoRules &rules() const { return rules_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The kind of event first: the viewport still sends events while the
        // box is being destroyed, and the box must not be touched then.
        const QEvent::Type type = event->type();
        if ((type == QEvent::KeyPress || type == QEvent::MouseButtonDblClick) && box_ && rules_.editWindow) {
            // F4 belongs to the box only while it has the focus: key presses
            // reach this filter only then.
            if (watched == box_ && type == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F4) {
                handled(box_, "KeyPress", [this] { openEditWindow(rows_, box_); });
                return true;
            }
            if (rules_.doubleClick && watched == box_->viewport() && type == QEvent::MouseButtonDblClick) {
                handled(box_, "DblClick", [this] { openEditWindow(rows_, box_); });
                return true;
            }
        }
        return Binding::eventFilter(watched, event);
    }

private:
    QPointer<QPlainTextEdit> box_;
    MemoRules rules_;
};

class CheckBinding : public Binding {
public:
    CheckBinding(store::Rows &rows, QCheckBox *box, const QString &alias, const std::string &field)
        : Binding(rows, box, alias, field), box_(box)
    {
        connect(box, &QCheckBox::clicked, this, [this](bool on) {
            handled(control_, "Click", [this, on] {
                if (!rows_.isOpen(alias_))
                    return;
                if (rows_.write(alias_, field_, on)) {
                    if (afterWrite)
                        afterWrite();
                } else {
                    load();
                }
            });
        });
        load();
    }

    void load() override
    {
        if (box_)
            box_->setChecked(rows_.value(alias_, field_).toBool());
    }

private:
    QPointer<QCheckBox> box_;
};

class ChoiceBinding : public Binding {
public:
    ChoiceBinding(store::Rows &rows, QComboBox *box, const QString &alias, const std::string &field, const QStringList &items,
                  bool colours)
        : Binding(rows, box, alias, field, colours), box_(box), items_(items)
    {
        box->setEditable(false);
        box->addItems(items);
        box->setMaxVisibleItems(std::max(10, int(items.size())));
        connect(box, &QComboBox::activated, this, [this](int index) {
            handled(control_, "InteractiveChange", [this, index] {
                if (index < 0 || index >= items_.size() || !rows_.isOpen(alias_))
                    return;
                if (rows_.write(alias_, field_, items_.at(index))) {
                    if (afterWrite)
                        afterWrite();
                } else {
                    load();
                }
            });
        });
        load();
    }

    void load() override
    {
        if (!box_)
            return;
        const QString stored = rows_.value(alias_, field_).toString().trimmed();
        int index = -1;
        for (int i = 0; i < items_.size(); ++i)
            if (items_.at(i).trimmed() == stored)
                index = i;
        box_->setCurrentIndex(index);
    }

private:
    QPointer<QComboBox> box_;
    QStringList items_;
};

class VariableBinding : public Binding {
public:
    VariableBinding(store::Rows &rows, QLineEdit *box, const QString &name, int maxLength)
        : Binding(rows, box, QString(), name.toLower().toStdString()), box_(box), name_(name.toLower())
    {
        if (maxLength > 0)
            box->setMaxLength(maxLength);
        connect(&rows, &store::Rows::variableChanged, this, [this](const QString &n) {
            if (n == name_)
                load();
        });
        connect(box, &QLineEdit::returnPressed, this, [this] { handled(control_, "KeyPress", [this] { commit(); }); });
        load();
    }

    void load() override
    {
        if (box_)
            box_->setText(rows_.var(name_).toString());
    }

    void commit() override
    {
        if (!box_ || box_->text() == rows_.var(name_).toString())
            return;
        rows_.setVar(name_, box_->text());
        if (afterWrite)
            afterWrite();
    }

private:
    QPointer<QLineEdit> box_;
    QString name_;
};

// Only the focus colours, for controls that are bound to nothing.
class ColoursOnly : public QObject {
public:
    ColoursOnly(store::Rows &rows, QWidget *w) : QObject(w), rows_(rows)
    {
        w->installEventFilter(this);
        paint(w, restColour(rows.session()));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && event->type() == QEvent::FocusIn)
            paint(w, focusColour(rows_.session()));
        else if (w && event->type() == QEvent::FocusOut)
            paint(w, restColour(rows_.session()));
        return false;
    }

private:
    store::Rows &rows_;
};

} // namespace

QColor focusColour(const store::Session &session)
{
    return colourVar(session, "_bcget", kFocus);
}

QColor restColour(const store::Session &session)
{
    return colourVar(session, "_bclost", kRest);
}

void showFocusColours(store::Rows &rows, QWidget *widget)
{
    new ColoursOnly(rows, widget);
}

QString shortDateFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    return format;
}

QDate readTypedDate(const QString &text)
{
    const QString t = text.trimmed();
    QDate d = QLocale().toDate(t, shortDateFormat());
    // Whatever the desktop's language, month/day/year is the form every
    // printed date and the date boxes' width are made for.
    for (const char *format : {"MM/dd/yyyy", "M/d/yyyy"})
        if (!d.isValid())
            d = QDate::fromString(t, QString::fromLatin1(format));
    return d;
}

Binding::Binding(store::Rows &rows, QWidget *control, const QString &alias, const std::string &field, bool colours)
    : QObject(control), rows_(rows), control_(control), controlType_(control->metaObject()), alias_(alias.toLower()),
      field_(field),
      key_(QString::fromStdString(field).toLower()), colours_(colours)
{
    setObjectName(QStringLiteral("binding"));
    control->installEventFilter(this);
    if (colours_)
        paint(control, restColour(rows.session()));
    connect(&rows, &store::Rows::positionChanged, this, [this](const QString &a) {
        if (!alias_.isEmpty() && a == alias_)
            load();
    });
    connect(&rows, &store::Rows::valueChanged, this, [this](const QString &a, const QString &f) {
        if (!alias_.isEmpty() && a == alias_ && f == key_)
            load();
    });
    connect(&rows, &store::Rows::everythingChanged, this, [this] { load(); });
}

std::optional<QDate> takeTypedDate(QLineEdit *box, const QDate &inForce)
{
    const QString text = box->text().trimmed();
    if (text.isEmpty())
        return QDate();
    const QDate d = readTypedDate(text);
    if (d.isValid()) {
        box->setText(QLocale().toString(d, shortDateFormat()));
        return d;
    }
    // The date in force shows again before the message, so the focus the
    // message takes finds nothing more to refuse.
    box->setText(inForce.isValid() ? QLocale().toString(inForce, shortDateFormat()) : QString());
    refuseDate(text);
    return std::nullopt;
}

void Binding::holdFigure(Figure kind)
{
    figure_ = true;
    control_->setProperty(kFigureProperty, QString::fromLatin1(common::forms::figureName(kind)));
}

bool Binding::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == control_ && watched->metaObject() == controlType_) {
        if (event->type() == QEvent::FocusIn) {
            if (colours_)
                paint(control_, focusColour(rows_.session()));
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (figure_ && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason)
                entering();
        }
        if (figure_)
            common::forms::selectOnEntry(qobject_cast<QLineEdit *>(control_), event, selectOnRelease_);
        if (event->type() == QEvent::FocusOut) {
            // A menu opened over the field (the Edit menu, its right-click
            // menu) is not leaving it: the user comes back to the same text
            // and selection, and Edit > Cut must find the selection there.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
                return QObject::eventFilter(watched, event);
            if (colours_)
                paint(control_, restColour(rows_.session()));
            handled(control_, "LostFocus", [this] { commit(); });
        }
    }
    return QObject::eventFilter(watched, event);
}

Binding *bindingOf(QWidget *control)
{
    return control ? control->findChild<Binding *>(QStringLiteral("binding"), Qt::FindDirectChildrenOnly) : nullptr;
}

Binding *bindText(store::Rows &rows, QLineEdit *box, const QString &alias, const std::string &field, const TextRules &rules)
{
    return new TextBinding(rows, box, alias, field, rules);
}

Binding *bindDate(store::Rows &rows, QLineEdit *box, const QString &alias, const std::string &field)
{
    return new DateBinding(rows, box, alias, field);
}

Binding *bindDateTime(store::Rows &rows, QLineEdit *box, const QString &alias, const std::string &field)
{
    return new DateTimeBinding(rows, box, alias, field);
}

Binding *bindMoney(store::Rows &rows, QLineEdit *box, const QString &alias, const std::string &field)
{
    return new MoneyBinding(rows, box, alias, field);
}

Binding *bindMemo(store::Rows &rows, QPlainTextEdit *box, const QString &alias, const std::string &field,
                  const MemoRules &rules)
{
    return new MemoBinding(rows, box, alias, field, rules);
}

QWidget *openEditWindow(store::Rows &rows, QPlainTextEdit *box)
{
    auto *memo = static_cast<MemoBinding *>(bindingOf(box));
    if (!memo)
        return nullptr;
    // What the box shows but has not written yet goes to the table first, so
    // the window starts from it.
    memo->commit();
    auto *window = new QDialog(box->window());
    window->setObjectName(QStringLiteral("editWindow"));
    window->setWindowTitle(memo->rules().windowTitle);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->resize(640, 420);
    auto *layout = new QVBoxLayout(window);
    auto *text = new QPlainTextEdit(window);
    text->setObjectName(QStringLiteral("edtZoom"));
    layout->addWidget(text);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, window);
    layout->addWidget(buttons);
    Binding *inner = bindMemo(rows, text, memo->alias(), memo->field());
    QObject::connect(buttons, &QDialogButtonBox::accepted, window, &QDialog::accept);
    // However the window is closed, what was typed in it is stored.
    QObject::connect(window, &QDialog::finished, inner, [inner] { handled(inner->control(), "Unload", [inner] { inner->commit(); }); });
    window->open();
    text->setFocus();
    return window;
}

Binding *bindCheck(store::Rows &rows, QCheckBox *box, const QString &alias, const std::string &field)
{
    return new CheckBinding(rows, box, alias, field);
}

Binding *bindChoice(store::Rows &rows, QComboBox *box, const QString &alias, const std::string &field,
                    const QStringList &items, bool focusColours)
{
    return new ChoiceBinding(rows, box, alias, field, items, focusColours);
}

Binding *bindVariable(store::Rows &rows, QLineEdit *box, const QString &name, int maxLength)
{
    return new VariableBinding(rows, box, name, maxLength);
}

} // namespace workspace::binding
