#include "research/forms/resultwindows.h"

#include "binding/services.h"
#include "common/tools.h"
#include "objtools/forms/dialogparts.h"
#include "research/searching.h"

#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace research::forms {

namespace {

QPlainTextEdit *shownBox(const QString &name, QWidget *parent)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setTabChangesFocus(true);
    return box;
}

// The modal frame both windows share: a caption, a "Close" at the bottom
// right that Escape presses too.
class ResultWindow : public QDialog {
public:
    ResultWindow(const QString &name, const QString &title, bool closeBox, QWidget *parent)
        : QDialog(parent, closeBox ? Qt::Dialog | Qt::WindowStaysOnTopHint
                                   : Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                         | Qt::WindowStaysOnTopHint)
    {
        setObjectName(name);
        setWindowTitle(title);
        setModal(true);
        layout_ = new QVBoxLayout(this);
    }
    QVBoxLayout *body() const { return layout_; }
    void addClose()
    {
        QPushButton *close = objtools::forms::dialogButton("cmdClose", QStringLiteral("Close"), this);
        connect(close, &QPushButton::clicked, this, &QDialog::reject);
        layout_->addLayout(objtools::forms::buttonRow({close}));
    }

private:
    QVBoxLayout *layout_;
};

// Opens the zoom on a flex box's field when the box is double-clicked.
class ZoomOnDoubleClick : public QObject {
public:
    ZoomOnDoubleClick(store::Session &session, QPlainTextEdit *box, const QString &field)
        : QObject(box), session_(session), field_(field)
    {
        box->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick && common::hasTool(QStringLiteral("editobjectarchivefield"))) {
            workspace::binding::handled(parent(), QStringLiteral("DblClick"), [this] {
                session_.setVar(QStringLiteral("_fieldtoedit"), field_);
                // A result is a copy that the next search replaces: what the
                // zoom shows of it is not to be edited.
                session_.setVar(QStringLiteral("_fieldreadonly"), true);
                common::runTool(QStringLiteral("editobjectarchivefield"));
                session_.releaseVar(QStringLiteral("_fieldreadonly"));
            });
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    store::Session &session_;
    QString field_;
};

} // namespace

void objectarchive_sql(const QString &statement, QWidget *parent)
{
    ResultWindow window(QStringLiteral("objectarchive_sql"), QStringLiteral("SQL Statement"), false, parent);
    QPlainTextEdit *text = shownBox(QStringLiteral("Edit1"), &window);
    text->setAccessibleName(QStringLiteral("SQL Statement"));
    text->setFocusPolicy(Qt::ClickFocus);
    text->setPlainText(statement);
    text->setMinimumSize(520, 220);
    window.body()->addWidget(text);
    window.addClose();
    window.exec();
}

void results_flex(store::Rows &rows, QWidget *parent)
{
    store::Session &session = rows.session();
    ResultWindow window(QStringLiteral("results_flex"), QStringLiteral("Search Results Flex Fields"), true, parent);
    auto *grid = new QGridLayout;
    const bool open = session.isOpen(kResults) && session.area(kResults).atRow();
    for (int i = 1; i <= 8; ++i) {
        const std::string n = std::to_string(i);
        QString caption = open ? session.area(kResults).text("nlabflex" + n).trimmed() : QString();
        if (caption.isEmpty())
            caption = "Flex Field " + QString::fromStdString(n);
        auto *label = new QLabel(caption, &window);
        label->setObjectName(QString::fromStdString("lblFlex" + n));
        QPlainTextEdit *box = shownBox(QString::fromStdString("txtFlex" + n), &window);
        box->setPlainText(open ? session.area(kResults).text("flex" + n) : QString());
        box->setFixedHeight(box->fontMetrics().lineSpacing() * 3 + 12);
        box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 36);
        label->setBuddy(box);
        new ZoomOnDoubleClick(session, box, QString::fromStdString("results.flex" + n));
        const int row = (i - 1) % 4 * 2, column = (i - 1) / 4;
        grid->addWidget(label, row, column);
        grid->addWidget(box, row + 1, column);
    }
    window.body()->addLayout(grid);
    window.addClose();
    window.exec();
}

} // namespace research::forms
