#include "workspace/objects/forms/fieldboxes.h"

#include "binding/captions.h"
#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/services.h"
#include "common/tools.h"
#include "libraries/forms/autotextbox.h"
#include "shell/errorhandler.h"
#include "workspace/objects/forms/boundcontrols.h"
#include "workspace/objects/forms/editobjectfield.h"
#include "workspace/objects/objectrules.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTextCharFormat>

namespace workspace::objects::forms {

using libraries::forms::XedtAutotext;
using platform::dbf::Value;

namespace {

class FieldBoxFilter : public QObject {
public:
    FieldBoxFilter(store::Rows &rows, QPlainTextEdit *box, std::string field)
        : QObject(box), rows_(rows), box_(box), field_(std::move(field))
    {
        box->installEventFilter(this);
        box->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The viewport still sends events while the box is being destroyed:
        // the box is asked for its viewport only on a double click.
        if (event->type() == QEvent::MouseButtonDblClick && watched == box_->viewport()) {
            binding::handled(box_, QStringLiteral("DblClick"), [this] {
                commit();
                editobjectfield(rows_, QStringLiteral("object.") + QString::fromStdString(field_), box_);
            });
            return true;
        }
        if (watched == box_ && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_F7) {
            const QString tool = QStringLiteral("spell") + QString::fromStdString(field_);
            if (common::hasTool(tool))
                binding::handled(box_, QStringLiteral("KeyPress"), [this, tool] {
                    commit();
                    common::runTool(tool);
                    rows_.changed(QStringLiteral("object"), field_);
                });
            return true;
        }
        return false;
    }

private:
    void commit()
    {
        if (binding::Binding *b = binding::bindingOf(box_))
            b->commit();
    }

    store::Rows &rows_;
    QPlainTextEdit *box_;
    std::string field_;
};

// The caption of an autotext box offers the box's phrases when clicked.
class CaptionClick : public QObject {
public:
    CaptionClick(QLabel *caption, XedtAutotext *box) : QObject(caption), box_(box)
    {
        caption->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
            box_ && box_->isEnabled()) {
            binding::handled(watched, QStringLiteral("Click"), [this] { box_->autotextAction(); });
            return true;
        }
        return false;
    }

private:
    QPointer<XedtAutotext> box_;
};

} // namespace

void attachFieldBox(store::Rows &rows, QPlainTextEdit *box, const std::string &field)
{
    box->setTabChangesFocus(true);
    new FieldBoxFilter(rows, box, field);
}

LinkHighlighter::LinkHighlighter(QTextDocument *document) : QSyntaxHighlighter(document) {}

void LinkHighlighter::highlightBlock(const QString &text)
{
    static const QRegularExpression address(
        QStringLiteral(R"((?:https?://|ftp://|www\.)[^\s<>"]+|[\w.+-]+@[\w-]+\.[\w.-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    QTextCharFormat link;
    link.setForeground(QColor(0, 0, 255));
    link.setFontUnderline(true);
    for (auto it = address.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        setFormat(int(m.capturedStart()), int(m.capturedLength()), link);
    }
}

void showLinks(QPlainTextEdit *box)
{
    new LinkHighlighter(box->document());
}

void NumberBoxes::apply(store::Session &session) const
{
    platform::dbf::Cursor &prefs = session.area("preferences");
    const bool own = prefs.value("use_number").toBool();
    caption->setText(prefs.value("p_itm_obj").toBool() ? QStringLiteral("Item #:") : QStringLiteral("Object ID:"));
    id->setVisible(!own);
    ownId->setVisible(own);
}

NumberBoxes numberBoxes(store::Rows &rows, QWidget *parent, const QString &idName, const QString &ownName)
{
    NumberBoxes b;
    b.caption = new QLabel(parent);
    b.id = new QLineEdit(parent);
    b.id->setObjectName(idName);
    bindShown(rows, b.id, QStringLiteral("object"), "id", [](const Value &v) { return QString::number(v.toInt()); });
    b.ownId = new QLineEdit(parent);
    b.ownId->setObjectName(ownName);
    bindShown(rows, b.ownId, QStringLiteral("object"), "id_own", [](const Value &v) { return v.toString().trimmed(); });
    // Wide enough for nine digits and for twenty characters.
    b.id->setFixedWidth(b.id->fontMetrics().horizontalAdvance(QStringLiteral("999999999")) + 16);
    b.ownId->setFixedWidth(b.ownId->fontMetrics().horizontalAdvance(QString(20, QLatin1Char('X'))) + 16);
    for (QLineEdit *box : {b.id, b.ownId})
        box->setFocusPolicy(Qt::NoFocus);
    b.caption->setBuddy(b.id);
    // Only one of the two shows; the other is named the same for a screen reader.
    b.ownId->setAccessibleName(QStringLiteral("Object ID"));
    b.apply(rows.session());
    return b;
}

QString typeCaption(store::Session &session)
{
    return frame::fieldCaption(session, frame::descriptiveFields().front());
}

XedtAutotext *autotextBox(store::Rows &rows, const QString &name, const std::string &field, const QString &tip,
                          QWidget *parent)
{
    auto *box = new XedtAutotext(rows, libraries::fieldAutotext(libraries::autotextCodeOf(field)), parent);
    box->setObjectName(name);
    if (!tip.isEmpty())
        box->setToolTip(tip);
    box->setTabChangesFocus(true);
    binding::bindMemo(rows, box, QStringLiteral("object"), field);
    attachFieldBox(rows, box, field);
    return box;
}

void autotextCaption(QLabel *caption, XedtAutotext *box)
{
    caption->setToolTip(QStringLiteral("Click on field label  for autotext"));
    caption->setBuddy(box);
    new CaptionClick(caption, box);
}

XedtAutotext *typeBox(store::Rows &rows, const QString &name, QLabel *caption, QWidget *parent)
{
    XedtAutotext *box = autotextBox(rows, name, "type", QString(), parent);
    box->setLines(3);
    autotextCaption(caption, box);
    return box;
}

void setBold(QLabel *label, bool bold)
{
    QFont f = label->font();
    if (f.bold() == bold)
        return;
    f.setBold(bold);
    label->setFont(f);
}

void nameFromTip(QWidget *control)
{
    if (control->accessibleName().isEmpty())
        control->setAccessibleName(control->toolTip().trimmed());
}

} // namespace workspace::objects::forms
