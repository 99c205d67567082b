#include "practice/forms/clientsallwindow.h"

#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/services.h"
#include "practice/forms/widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace practice::forms {

using workspace::binding::handled;

ClientsAllWindow::ClientsAllWindow(store::Session &session, QWidget *parent) : QDialog(parent), list_(session)
{
    setObjectName(QStringLiteral("clients-all"));
    setWindowTitle(QStringLiteral("All Clients"));
    setModal(true);
    store::Rows &rows = store::rows(session);

    auto *outer = new QVBoxLayout(this);
    outer->addWidget(workspace::forms::note(
        QStringLiteral("This screen is a list of all appraisals.  You can use this to locate a client's appraisal and "
                       "open that appraisal if desired."),
        this));
    auto *columns = new QHBoxLayout;
    outer->addLayout(columns, 1);

    ids_ = new QTreeWidget(this);
    ids_->setObjectName(QStringLiteral("lstAppraisals"));
    ids_->setAccessibleName(QStringLiteral("Appraisal ID"));
    ids_->setHeaderLabels({QStringLiteral("Appraisal ID")});
    ids_->setRootIsDecorated(false);
    ids_->setUniformRowHeights(true);
    QString widest = QStringLiteral("Appraisal ID");
    for (const QString &id : list_.ids()) {
        ids_->addTopLevelItem(new QTreeWidgetItem({id}));
        if (ids_->fontMetrics().horizontalAdvance(id) > ids_->fontMetrics().horizontalAdvance(widest))
            widest = id;
    }
    ids_->setMinimumWidth(ids_->fontMetrics().horizontalAdvance(widest) + 48);
    connect(ids_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        handled(ids_, QStringLiteral("InteractiveChange"), [this, item] {
            if (!item)
                return;
            const int at = ids_->indexOfTopLevelItem(item);
            if (at != list_.position()) {
                list_.go(at);
                showCurrent();
            }
        });
    });
    columns->addWidget(ids_);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget(scroll);
    scroll->setWidget(body);
    auto *grid = new QGridLayout(body);
    const auto &all = clientColumns();
    int row = 0, column = 0;
    const int half = 12;
    for (size_t i = 0; i + 1 < all.size(); ++i) {
        const ClientColumn &c = all[i];
        QWidget *control = nullptr;
        if (std::string(c.field) == "website") {
            website_ = new LinkBox(QStringLiteral("txtWebsite"), body);
            website_->setFixedHeight(website_->fontMetrics().lineSpacing() + 14);
            website_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            website_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            website_->setLineWrapMode(QTextEdit::NoWrap);
            fitText(website_, list_.longestText(c.field));
            fitChars(website_, 20);
            control = website_;
        } else {
            auto *box = workspace::forms::lineEdit(QStringLiteral("txt") + QString::fromLatin1(c.field), QString(), body);
            box->setReadOnly(true);
            if (std::string(c.field) == "customerid")
                box->setEnabled(false); // greyed: the appraisal's own name
            else
                workspace::binding::showFocusColours(rows, box);
            fitText(box, list_.longestText(c.field));
            fitChars(box, c.field == std::string("state") ? 2 : 10);
            boxes_[c.field] = box;
            control = box;
        }
        if (i == size_t(half)) {
            row = 0;
            column = 2;
        }
        grid->addWidget(caption(QString::fromUtf8(c.caption), control, body), row, column);
        grid->addWidget(control, row, column + 1);
        ++row;
    }
    note_ = new LinkBox(QStringLiteral("txtNote"), body);
    note_->setAccessibleName(QStringLiteral("Note"));
    note_->setToolTip(QStringLiteral("Double click or press F4 to open the note in a larger window"));
    note_->installEventFilter(this);
    note_->viewport()->installEventFilter(this);
    grid->addWidget(note_, half + 1, 0, 1, 4);
    columns->addWidget(scroll, 1);

    outer->addWidget(workspace::forms::note(
        QStringLiteral("The information here is read-only.  To edit the information click the Open this appraisal "
                       "button to open the appraisal."),
        this));
    auto *buttons = new QHBoxLayout;
    auto add = [&](const char *name, const char *text, std::function<void()> action) {
        auto *b = workspace::forms::button(QString::fromLatin1(name), QString::fromUtf8(text), QString(), this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, b, action] {
            handled(b, QStringLiteral("Click"), [this, action] {
                action();
                showCurrent();
            });
        });
        buttons->addWidget(b);
        return b;
    };
    add("cmdFirst", "&First", [this] { list_.first(); });
    add("cmdLast", "&Last", [this] { list_.last(); });
    add("cmdNext", "&Next", [this] { list_.next(); });
    add("cmdPrev", "&Previous", [this] { list_.previous(); });
    buttons->addStretch();
    open_ = add("cmdOpen", "Open this appraisal", [this] {
        chosen_ = list_.appraisal();
        if (!chosen_.isEmpty())
            accept();
    });
    auto *close = workspace::forms::button(QStringLiteral("cmdClose"), QStringLiteral("Close"), QString(), this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);
    outer->addLayout(buttons);

    resize(1100, 640);
    showCurrent();
    list_.announce();
}

void ClientsAllWindow::showCurrent()
{
    for (auto &[field, box] : boxes_) {
        const platform::dbf::Value v = list_.value(field);
        QString text;
        if (v.isDate()) {
            const QDate d = v.toDate().toQDate();
            text = d.isValid() ? QLocale().toString(d, workspace::binding::shortDateFormat()) : QString();
        } else {
            text = list_.text(field);
        }
        box->setText(text);
        box->setCursorPosition(0);
    }
    website_->setPlain(list_.text("website"));
    note_->setPlain(list_.text("note"));
    open_->setEnabled(!list_.appraisal().isEmpty());
    if (list_.position() >= 0) {
        const QSignalBlocker quiet(ids_);
        ids_->setCurrentItem(ids_->topLevelItem(list_.position()));
    }
}

void ClientsAllWindow::openNote()
{
    showNoteWindow(QStringLiteral("Note"), note_->plain(), this);
}

bool ClientsAllWindow::eventFilter(QObject *watched, QEvent *event)
{
    const bool f4 = watched == note_ && event->type() == QEvent::KeyPress &&
                    static_cast<QKeyEvent *>(event)->key() == Qt::Key_F4;
    const bool dbl = watched == note_->viewport() && event->type() == QEvent::MouseButtonDblClick;
    if (f4 || dbl) {
        handled(note_, f4 ? QStringLiteral("KeyPress") : QStringLiteral("DblClick"), [this] { openNote(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace practice::forms
