#include "workspace/objects/forms/boundcontrols.h"

#include "common/forms/fitting.h"
#include "shell/errorhandler.h"
#include "workspace/objects/objectrules.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace workspace::objects::forms {

using platform::dbf::Decimal;
using platform::dbf::Value;

namespace {

class ShownBinding : public binding::Binding {
public:
    ShownBinding(store::Rows &rows, QLineEdit *box, const QString &alias, const std::string &field,
                 std::function<QString(const Value &)> format)
        : Binding(rows, box, alias, field, false), box_(box), format_(std::move(format))
    {
        box->setReadOnly(true);
        load();
    }
    void load() override
    {
        if (box_)
            box_->setText((rows_.isOpen(alias_) && rows_.atRow(alias_)) ? format_(rows_.value(alias_, field_))
                                                                        : QString());
    }

private:
    QLineEdit *box_;
    std::function<QString(const Value &)> format_;
};

class NumberBinding : public binding::Binding {
public:
    NumberBinding(store::Rows &rows, QLineEdit *box, const QString &alias, const std::string &field, int decimals,
                  const QString &most, std::function<void()> left)
        : Binding(rows, box, alias, field), box_(box), decimals_(decimals), most_(most), left_(std::move(left))
    {
        holdFigure(binding::Figure::Number);
        box->setAlignment(Qt::AlignRight);
        connect(box, &QLineEdit::returnPressed, this, [this] { commit(); });
        load();
    }
    void load() override
    {
        if (!box_)
            return;
        box_->setText(storedText());
    }
    QString storedText() const
    {
        const Value v = rows_.value(alias_, field_);
        return decimals_ == 0 ? QString::number(v.toInt())
                              : QString::fromStdString(v.toDecimal().rescaled(decimals_).toString(decimals_));
    }
    void commit() override
    {
        if (!box_ || !rows_.isOpen(alias_))
            return;
        const QString text = box_->text().trimmed();
        if (text == storedText()) {
            if (left_)
                left_();
            return;
        }
        Decimal typed;
        if (!fits(text) || !Decimal::parse(text.toStdString(), typed)) {
            load();
            binding::refuseFigure(QStringLiteral("Number Not Stored"),
                                  QStringLiteral("\"%1\" is not a number this box takes. Type a number up to %2.")
                                      .arg(text, most_));
        } else if (decimals_ == 0) {
            const int64_t n = typed.rescaled(0).units();
            if (n != rows_.value(alias_, field_).toInt())
                rows_.write(alias_, field_, Value(n));
        } else {
            const Decimal d = typed.rescaled(decimals_);
            if (!(d == rows_.value(alias_, field_).toDecimal().rescaled(decimals_)))
                rows_.write(alias_, field_, d);
        }
        if (left_)
            left_();
    }

private:
    // No more digits than the largest figure has, before and after the point.
    bool fits(const QString &text) const
    {
        static const QRegularExpression leading(QStringLiteral("^0+")), trailing(QStringLiteral("0+$"));
        const QString whole = text.section(QLatin1Char('.'), 0, 0).remove(leading);
        const QString fraction = text.section(QLatin1Char('.'), 1).remove(trailing);
        const QString mostWhole = most_.section(QLatin1Char('.'), 0, 0);
        if (fraction.size() > most_.section(QLatin1Char('.'), 1).size() || whole.size() > mostWhole.size())
            return false;
        return whole.size() < mostWhole.size() || whole <= mostWhole;
    }

    QLineEdit *box_;
    int decimals_;
    QString most_; // the largest figure the box takes, as it is typed
    std::function<void()> left_;
};

// Only what a figure is written with goes into the box; how large it may be
// is checked as the box is left, so a digit too many is refused with a
// message rather than dropped unseen from what was typed.
QValidator *figureCharacters(int decimals, QObject *parent)
{
    return new QRegularExpressionValidator(
        QRegularExpression(decimals > 0 ? QStringLiteral("^\\d*(\\.\\d*)?$") : QStringLiteral("^\\d*$")), parent);
}

} // namespace

binding::Binding *bindShown(store::Rows &rows, QLineEdit *box, const QString &alias, const std::string &field,
                            std::function<QString(const Value &)> format)
{
    return new ShownBinding(rows, box, alias, field, std::move(format));
}

binding::Binding *bindWhole(store::Rows &rows, QLineEdit *box, const QString &alias, const std::string &field,
                            int low, int high, std::function<void()> left)
{
    box->setValidator(figureCharacters(0, box));
    common::forms::fitToLongest(box, {QString::number(low), QString::number(high)});
    return new NumberBinding(rows, box, alias, field, 0, QString::number(high), std::move(left));
}

binding::Binding *bindDecimal(store::Rows &rows, QLineEdit *box, const QString &alias, const std::string &field,
                              int decimals)
{
    box->setValidator(figureCharacters(decimals, box));
    const QString most = QString(7, '9') + (decimals > 0 ? '.' + QString(decimals, '9') : QString());
    common::forms::fitToLongest(box, {most});
    return new NumberBinding(rows, box, alias, field, decimals, most, {});
}

ListBinding::ListBinding(store::Rows &rows, QComboBox *box, const QString &alias, const std::string &field,
                         std::function<QStringList()> entries)
    : Binding(rows, box, alias, field), box_(box), entries_(std::move(entries))
{
    box->setEditable(false);
    connect(box, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= items_.size() || !rows_.isOpen(alias_))
            return;
        if (rows_.write(alias_, field_, items_.at(index))) {
            if (afterWrite)
                afterWrite();
        } else {
            load();
        }
    });
    fill();
}

void ListBinding::fill()
{
    items_ = entries_ ? entries_() : QStringList();
    const QSignalBlocker quiet(box_);
    box_->clear();
    box_->addItems(items_);
    load();
}

void ListBinding::load()
{
    if (!box_)
        return;
    const QString stored = rows_.value(alias_, field_).toString().trimmed();
    const QSignalBlocker quiet(box_);
    box_->setCurrentIndex(int(items_.indexOf(stored)));
}

namespace {

// Keeps what the own number box held when it got the focus.
class OwnNumberWatch : public QObject {
public:
    OwnNumberWatch(store::Rows &rows, QLineEdit *box) : QObject(box), rows_(rows), box_(box) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == box_ && event->type() == QEvent::FocusIn)
            rows_.session().setVar(QStringLiteral("_compare"), box_->text().trimmed());
        return QObject::eventFilter(watched, event);
    }

private:
    store::Rows &rows_;
    QLineEdit *box_;
};

} // namespace

binding::Binding *bindOwnNumber(store::Rows &rows, QLineEdit *box)
{
    binding::Binding *own = binding::bindText(rows, box, "object", "id_own", binding::TextRules{20});
    box->installEventFilter(new OwnNumberWatch(rows, box));
    store::Rows *r = &rows;
    own->afterWrite = [r, box] {
        shell::runAction(QStringLiteral("appraisal"), box->objectName() + QStringLiteral(".LostFocus"), [r] {
            store::Session &s = r->session();
            const QString before = s.var(QStringLiteral("_compare")).toString();
            ownNumberChanged(s, before);
            s.releaseVar(QStringLiteral("_compare"));
            for (const char *alias : {"objectset", "comparable"})
                if (r->isOpen(QString::fromLatin1(alias)))
                    r->moved(QString::fromLatin1(alias));
        });
    };
    return own;
}

} // namespace workspace::objects::forms
