#include "practice/forms/boxes.h"

#include "binding/forms/controls.h"
#include "binding/services.h"
#include "common/messages.h"
#include "objtools/browsecolumns.h"

#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTreeView>
#include <QValidator>

namespace practice::forms {

using platform::dbf::Decimal;
using workspace::binding::Binding;
using workspace::binding::handled;

// ---------------------------------------------------------------- pick list

PickList::PickList(store::Rows &rows, const QString &name, const QString &alias, const std::string &field,
                   QWidget *parent)
    : QComboBox(parent), rows_(rows), alias_(alias.toLower()), field_(field)
{
    setObjectName(name);
    setEditable(false);
    auto *model = new QStandardItemModel(0, 2, this);
    auto *view = new QTreeView(this);
    view->setHeaderHidden(true);
    view->setRootIsDecorated(false);
    view->setAllColumnsShowFocus(true);
    setModel(model);
    setView(view);
    view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setModelColumn(0);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    workspace::binding::showFocusColours(rows, this);
    connect(this, &QComboBox::activated, this, [this](int index) {
        handled(this, QStringLiteral("InteractiveChange"), [this, index] {
            const QString code = itemText(index);
            if (!rows_.isOpen(alias_) || !rows_.atRow(alias_) || code.isEmpty())
                return;
            if (code.trimmed() != rows_.value(alias_, field_).toString().trimmed())
                rows_.write(alias_, field_, code);
            if (picked)
                picked(code);
        });
    });
    auto reload = [this](const QString &a) {
        if (a == alias_)
            load();
    };
    connect(&rows, &store::Rows::positionChanged, this, reload);
    connect(&rows, &store::Rows::valueChanged, this, [this](const QString &a, const QString &f) {
        if (a == alias_ && f == QString::fromStdString(field_))
            load();
    });
    connect(&rows, &store::Rows::everythingChanged, this, [this] { load(); });
}

void PickList::setChoices(const Choices &choices)
{
    choices_ = choices;
    load();
}

void PickList::load()
{
    auto *model = static_cast<QStandardItemModel *>(this->model());
    const QSignalBlocker quiet(this);
    model->removeRows(0, model->rowCount());
    stray_ = false;
    const QString stored = rows_.isOpen(alias_) ? rows_.value(alias_, field_).toString().trimmed() : QString();
    const Qt::CaseSensitivity cs = caseBlind_ ? Qt::CaseInsensitive : Qt::CaseSensitive;
    int at = -1;
    for (size_t i = 0; i < choices_.size(); ++i)
        if (!stored.isEmpty() && choices_[i].first.trimmed().compare(stored, cs) == 0)
            at = int(i);
    // A code the list no longer holds (a deleted category, a hidden appraisal)
    // shows as stored, on a line of its own.
    if (at < 0 && !stored.isEmpty()) {
        model->appendRow({new QStandardItem(stored), new QStandardItem(QString())});
        stray_ = true;
    }
    for (const auto &[code, description] : choices_)
        model->appendRow({new QStandardItem(code), new QStandardItem(description)});
    if (stray_)
        setCurrentIndex(0);
    else
        setCurrentIndex(at);
}

// ---------------------------------------------------------------- numbers

namespace {

QString grouped(const Decimal &value)
{
    QString text = objtools::moneyText(value);
    text.remove(QLatin1Char('$'));
    return text;
}

// Only what a figure is written with goes into the box. How many digits
// it may have is checked as the box is left, so a digit too many is refused
// with a message rather than dropped unseen from what the user typed.
class FigureCharacters : public QValidator {
public:
    explicit FigureCharacters(QObject *parent)
        : QValidator(parent), form_(QStringLiteral("^\\$?[\\d,]*(\\.\\d*)?$"))
    {
    }
    State validate(QString &input, int &) const override
    {
        return form_.match(input.trimmed()).hasMatch() ? Acceptable : Invalid;
    }

private:
    QRegularExpression form_;
};

// The largest figure of `whole` digits and `decimals` decimals, as the box shows it.
QString largest(int whole, int decimals, bool money)
{
    QString text = QString(whole, QLatin1Char('9'));
    for (int i = int(text.size()) - 3; i > 0; i -= 3)
        text.insert(i, QLatin1Char(','));
    if (decimals > 0)
        text += QLatin1Char('.') + QString(decimals, QLatin1Char('9'));
    return money ? QLatin1Char('$') + text : text;
}

class NumberBinding : public Binding {
public:
    NumberBinding(store::Rows &rows, QLineEdit *box, const QString &alias, const std::string &field, int whole,
                  int decimals, bool money)
        : Binding(rows, box, alias, field), box_(box), whole_(whole), decimals_(decimals), money_(money)
    {
        holdFigure(money ? workspace::binding::Figure::Amount : workspace::binding::Figure::Number);
        box->setAlignment(Qt::AlignRight);
        box->setValidator(new FigureCharacters(box));
        connect(box, &QLineEdit::returnPressed, this, [this] { handled(control_, "KeyPress", [this] { commit(); }); });
        load();
    }
    void load() override
    {
        if (!box_)
            return;
        // Past the last row every box is empty.
        if (!rows_.isOpen(alias_) || !rows_.atRow(alias_)) {
            box_->clear();
            return;
        }
        box_->setText(storedText());
    }
    QString storedText() const
    {
        const Decimal v = rows_.value(alias_, field_).toDecimal();
        return money_ ? objtools::moneyText(v) : grouped(v);
    }
    void commit() override
    {
        if (!box_ || !rows_.isOpen(alias_) || !rows_.atRow(alias_))
            return;
        const QString shown = box_->text().trimmed();
        // A stored figure larger than can be typed stays while it is not retyped.
        if (shown == storedText())
            return;
        QString text = shown;
        text.remove(QLatin1Char(',')).remove(QLatin1Char('$'));
        Decimal typed;
        // Zeros ahead of the figure or after its last decimal are not digits
        // too many: a whole-dollar box shows its amount with cents.
        static const QRegularExpression leading(QStringLiteral("^0+")), trailing(QStringLiteral("0+$"));
        const QString whole = text.section(QLatin1Char('.'), 0, 0).remove(leading);
        const QString fraction = text.section(QLatin1Char('.'), 1).remove(trailing);
        if (whole.size() > whole_ || fraction.size() > decimals_ || !Decimal::parse(text.toStdString(), typed)) {
            load();
            const QString most = largest(whole_, decimals_, money_);
            if (money_)
                workspace::binding::refuseFigure(
                    QStringLiteral("Amount Not Stored"),
                    QStringLiteral("\"%1\" is not an amount this box takes. Type an amount up to %2.").arg(shown, most));
            else
                workspace::binding::refuseFigure(
                    QStringLiteral("Number Not Stored"),
                    QStringLiteral("\"%1\" is not a number this box takes. Type a number up to %2.").arg(shown, most));
            return;
        }
        const Decimal stored = rows_.value(alias_, field_).toDecimal();
        typed = typed.rescaled(stored.scale() > 2 ? stored.scale() : 2);
        if (typed == stored) {
            load();
            return;
        }
        if (rows_.write(alias_, field_, typed) && afterWrite)
            afterWrite();
        load();
    }

private:
    QPointer<QLineEdit> box_;
    int whole_;
    int decimals_;
    bool money_;
};

class ShownNumberBinding : public Binding {
public:
    ShownNumberBinding(store::Rows &rows, QLineEdit *box, const QString &alias, const std::string &field)
        : Binding(rows, box, alias, field, false), box_(box)
    {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::ClickFocus);
        load();
    }
    void load() override
    {
        if (box_)
            box_->setText(rows_.isOpen(alias_) && rows_.atRow(alias_) ? rows_.value(alias_, field_).toString() : QString());
    }

private:
    QPointer<QLineEdit> box_;
};

class AmountBinding : public Binding {
public:
    AmountBinding(store::Rows &rows, QLineEdit *box, const QString &alias, const std::string &field)
        : Binding(rows, box, alias, field), box_(box)
    {
        holdFigure(workspace::binding::Figure::Amount);
        box->setAlignment(Qt::AlignRight);
        connect(box, &QLineEdit::returnPressed, this, [this] { handled(control_, "KeyPress", [this] { commit(); }); });
        load();
    }
    void load() override
    {
        if (!box_)
            return;
        if (!rows_.isOpen(alias_) || !rows_.atRow(alias_))
            box_->clear();
        else
            box_->setText(objtools::moneyText(rows_.value(alias_, field_).toDecimal()));
    }
    void commit() override
    {
        if (!box_ || !rows_.isOpen(alias_) || !rows_.atRow(alias_))
            return;
        const std::optional<Decimal> typed = parseAmount(box_->text());
        if (!typed) {
            const QString shown = box_->text().trimmed();
            load();
            workspace::binding::refuseFigure(
                QStringLiteral("Amount not accepted"),
                QStringLiteral("\"%1\" is not an amount Tavrell can store.  Type an amount of at most two "
                               "decimals, up to $922,337,203,685,477.58.")
                    .arg(shown));
            return;
        }
        if (*typed != rows_.value(alias_, field_).toDecimal() && rows_.write(alias_, field_, *typed) && afterWrite)
            afterWrite();
        load();
    }

private:
    QPointer<QLineEdit> box_;
};

} // namespace

Binding *bindNumber(store::Rows &rows, QLineEdit *box, const QString &alias, const std::string &field, int wholeDigits,
                    int decimals, bool money)
{
    return new NumberBinding(rows, box, alias, field, wholeDigits, decimals, money);
}

Binding *bindNumberShown(store::Rows &rows, QLineEdit *box, const QString &alias, const std::string &field)
{
    return new ShownNumberBinding(rows, box, alias, field);
}

Binding *bindAmount(store::Rows &rows, QLineEdit *box, const QString &alias, const std::string &field)
{
    return new AmountBinding(rows, box, alias, field);
}

void limitText(QPlainTextEdit *box, int max, bool oneLine)
{
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, max, oneLine] {
        const QString text = box->toPlainText();
        QString kept = text;
        if (oneLine)
            kept.remove(QLatin1Char('\n'));
        kept = kept.left(max);
        if (kept != text) {
            const QSignalBlocker quiet(box);
            box->setPlainText(kept);
            box->moveCursor(QTextCursor::End);
        }
    });
}

QPushButton *calendarButton(store::Rows &rows, const QString &name, const QString &alias, const std::string &field,
                            QWidget *parent)
{
    QPushButton *b = workspace::forms::pictureButton(name, QStringLiteral("calendar.bmp"), QStyle::SP_FileDialogDetailedView,
                                                     QStringLiteral("Pick the date from a calendar"), parent);
    b->setAccessibleName(QStringLiteral("Pick the date from a calendar"));
    b->setEnabled(workspace::binding::calendarAvailable());
    QObject::connect(b, &QPushButton::clicked, b, [&rows, b, alias, field] {
        handled(b, QStringLiteral("Click"), [&rows, alias, field] {
            if (const std::optional<QDate> picked = workspace::binding::pickDate(rows.session()))
                if (rows.isOpen(alias) && rows.atRow(alias))
                    rows.write(alias, field, platform::dbf::Date::fromQDate(*picked));
        });
    });
    return b;
}

} // namespace practice::forms
