#include "binding/forms/fieldspec.h"

#include "binding/fields.h"
#include "binding/forms/controls.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace workspace::forms {

using namespace workspace::binding;

QWidget *makeField(store::Rows &rows, const QString &alias, const FieldSpec &s, QWidget *parent)
{
    const QString tip = s.tip ? QString::fromUtf8(s.tip) : QString();
    QWidget *control = nullptr;
    switch (s.entry) {
    case Entry::Memo:
    case Entry::MemoF4:
    case Entry::MemoZoom: {
        QPlainTextEdit *box = memoBox(QString::fromLatin1(s.control), tip, parent);
        box->setMinimumHeight(54);
        MemoRules rules;
        rules.editWindow = s.entry != Entry::Memo;
        rules.doubleClick = s.entry == Entry::MemoZoom;
        rules.windowTitle = QString::fromUtf8(s.caption);
        bindMemo(rows, box, alias, s.field, rules);
        control = box;
        break;
    }
    default: {
        QLineEdit *box = lineEdit(QString::fromLatin1(s.control), tip, parent);
        TextRules rules;
        rules.maxLength = s.limit;
        switch (s.entry) {
        case Entry::Letters:
            rules.lettersOnly = true;
            rules.upper = true;
            rules.maxLength = 2;
            bindText(rows, box, alias, s.field, rules);
            break;
        case Entry::Phone:
            rules.inputMask = QStringLiteral("(xxx) xxx-xxxx");
            bindText(rows, box, alias, s.field, rules);
            break;
        case Entry::Money:
            bindMoney(rows, box, alias, s.field);
            break;
        case Entry::Date:
            bindDate(rows, box, alias, s.field);
            break;
        case Entry::Display:
            rules.readOnly = true;
            bindText(rows, box, alias, s.field, rules);
            box->setEnabled(false);
            break;
        default:
            bindText(rows, box, alias, s.field, rules);
            break;
        }
        control = box;
        break;
    }
    }
    if (!s.editMenu)
        withoutEditMenu(control);
    return control;
}

int addFields(store::Rows &rows, const QString &alias, const std::vector<FieldSpec> &specs, QGridLayout *grid, int row,
              int column, QWidget *parent)
{
    for (const FieldSpec &s : specs) {
        auto *label = new QLabel(QString::fromUtf8(s.caption), parent);
        QWidget *control = makeField(rows, alias, s, parent);
        label->setBuddy(control);
        grid->addWidget(label, row, column, s.entry == Entry::Memo || s.entry == Entry::MemoF4 ||
                                                    s.entry == Entry::MemoZoom
                                                ? Qt::Alignment(Qt::AlignTop)
                                                : Qt::Alignment());
        grid->addWidget(control, row, column + 1);
        ++row;
    }
    return row;
}

} // namespace workspace::forms
