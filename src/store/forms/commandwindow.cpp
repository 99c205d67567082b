#include "store/forms/commandwindow.h"

#include "common/forms/childwindows.h"
#include "common/messages.h"
#include "store/forms/browsewindow.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMimeData>
#include <QPointer>
#include <QTextCursor>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace store::forms {

namespace {

bool acceptable(const QMimeData *data)
{
    return data && (data->hasUrls() || data->hasText());
}

// The value a drop offers: the last file of a list of files, else the text
// (its last line when it is a list).
QString droppedValue(const QMimeData &data)
{
    if (data.hasUrls()) {
        const QList<QUrl> urls = data.urls();
        return urls.isEmpty() ? QString() : urls.back().toLocalFile();
    }
    const QStringList lines = data.text().split('\n', Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.back().trimmed();
}

} // namespace

CommandBox::CommandBox(QWidget *parent) : QPlainTextEdit(parent)
{
    setObjectName("Edit1");
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true); // drops arrive at the viewport, which hands them to the box
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

void CommandBox::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onEnter) {
        onEnter();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CommandBox::dragEnterEvent(QDragEnterEvent *event)
{
    if (!acceptable(event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(event->mimeData()->hasUrls() ? Qt::LinkAction : Qt::CopyAction);
    event->accept();
}

void CommandBox::dragMoveEvent(QDragMoveEvent *event)
{
    if (!acceptable(event->mimeData())) {
        event->ignore();
        return;
    }
    event->accept();
}

void CommandBox::dropEvent(QDropEvent *event)
{
    if (!acceptable(event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction((event->modifiers() & Qt::ShiftModifier) ? Qt::CopyAction : Qt::MoveAction);
    event->accept();
    if (onDrop)
        onDrop(*event->mimeData());
}

namespace {

// The output window stands in the main window's area beside the command
// window, or above it, so the first lines of the output are never under it:
// to its right, to its left or above it, where the room is for at least a
// usable part of `wanted`; with no room there, below it.
common::forms::ChildOptions outputPlace(const QRect &commandOnScreen, QSize wanted)
{
    common::forms::ChildOptions place;
    place.size = wanted;
    const QMdiArea *host = common::forms::childArea();
    if (!host)
        return place;
    const QRect area = host->viewport()->rect();
    const QRect command(host->viewport()->mapFromGlobal(commandOnScreen.topLeft()), commandOnScreen.size());
    if (!command.intersects(area))
        return place;
    const QSize least(320, 160);
    const int y = std::max(area.top(), command.top());
    const int x = std::max(area.left(), command.left());
    const QRect sides[] = {
        QRect(QPoint(command.right() + 1, y), QPoint(area.right(), area.bottom())),
        QRect(QPoint(area.left(), y), QPoint(command.left() - 1, area.bottom())),
        QRect(QPoint(x, area.top()), QPoint(area.right(), command.top() - 1)),
        QRect(QPoint(x, command.bottom() + 1), QPoint(area.right(), area.bottom())),
    };
    for (int i = 0; i < 4; ++i) {
        const QRect &room = sides[i];
        if (room.width() < least.width() || room.height() < least.height())
            continue;
        place.size = wanted.boundedTo(room.size());
        // On the left it stands against the command window, above it just over it.
        const int left = i == 1 ? room.right() + 1 - place.size.width() : room.left();
        const int top = i == 2 ? room.bottom() + 1 - place.size.height() : room.top();
        place.position = QPoint(left, top);
        return place;
    }
    return place;
}

} // namespace

CommandWindow::CommandWindow(Session &session)
    : QWidget(nullptr, Qt::Window), session_(session), interpreter_(session, *this)
{
    setObjectName("CommandWindow");
    setWindowTitle("Command");
    setWindowIcon(QIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    edit1_ = new CommandBox(this);
    edit1_->setAccessibleName("Command");
    edit1_->onEnter = [this] { enter(); };
    edit1_->onDrop = [this](const QMimeData &data) { drop(data); };
    layout->addWidget(edit1_);
    resize(500, 300);
    clearcommandwindow();
}

void CommandWindow::clearcommandwindow()
{
    history_.clear();
    edit1_->clear();
}

bool CommandWindow::runcommand(const QString &statement)
{
    // A statement may close every window, this one too (a routine run the
    // launcher's way): the window and its interpreter outlive the statement
    // and go once it has returned.
    const bool shown = isVisible();
    setAttribute(Qt::WA_DeleteOnClose, false);
    bool goesOn = true;
    try {
        goesOn = interpreter_.run(statement) != command::Interpreter::Result::Quit;
    } catch (const std::exception &e) {
        common::stop("Error", QString::fromStdString(e.what()));
    }
    setAttribute(Qt::WA_DeleteOnClose, true);
    if (shown && !isVisible()) {
        deleteLater();
        return false;
    }
    return goesOn;
}

void CommandWindow::enter()
{
    const command::Gathered g = command::gatherStatement(edit1_->toPlainText(), edit1_->textCursor().position());
    if (g.goesOn) {
        QTextCursor c = edit1_->textCursor();
        c.setPosition(g.end);
        c.insertText("\n");
        edit1_->setTextCursor(c);
        return;
    }
    if (!runcommand(g.statement)) {
        if (isVisible())
            close();
        return;
    }
    history_.record(g);
    edit1_->setPlainText(history_.box());
    QTextCursor c = edit1_->textCursor();
    c.movePosition(QTextCursor::End);
    edit1_->setTextCursor(c);
}

void CommandWindow::drop(const QMimeData &data)
{
    const QString value = droppedValue(data);
    if (value.isEmpty())
        return;
    const QString ext = QFileInfo(value).suffix().toUpper();
    if (ext == "DBC" || ext == "DCX" || ext == "DCT") {
        print("Database containers are not used by Tavrell, so " + value + " was not opened.");
        return;
    }
    if (ext != "CDX" && ext != "DBF" && ext != "FPT")
        return;
    try {
        const QString alias = interpreter_.openTableFile(value);
        browse(session_, alias, {});
    } catch (const std::exception &e) {
        common::stop("Error", QString::fromStdString(e.what()));
    }
}

void CommandWindow::print(const QString &line)
{
    // The statements' output goes to the main window: a child window there,
    // made when the first line comes and again after the user closed it. It
    // never takes the focus from the statement box.
    if (!output_) {
        output_ = new QPlainTextEdit;
        output_->setObjectName("CommandOutput");
        output_->setWindowTitle("Tavrell Ostrand Edition");
        output_->setAccessibleName("Command output");
        output_->setReadOnly(true);
        output_->setLineWrapMode(QPlainTextEdit::NoWrap);
        output_->setFont(QFont("Monospace"));
        common::forms::ChildOptions place = outputPlace(frameGeometry(), QSize(800, 400));
        place.activate = false;
        common::forms::showChildWindow(output_, place);
    }
    output_->appendPlainText(line);
}

void CommandWindow::browse(Session &session, const QString &alias, const QStringList &fields)
{
    // Inside the main window, returning at once: the command window stays usable.
    common::forms::showChildWindow(new BrowseWindow(session, alias, fields));
}

CommandWindow *showCommandWindow(Session &session)
{
    static QPointer<CommandWindow> window;
    // A closed window only waits for its deletion.
    if (!window || !window->isVisible())
        window = new CommandWindow(session);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace store::forms
