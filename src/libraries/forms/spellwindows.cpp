#include "libraries/forms/spellwindows.h"

#include "binding/services.h"
#include "common/tools.h"
#include "libraries/forms/editautotext.h"
#include "libraries/spelling.h"
#include "platform/spell/checker.h"
#include "platform/spell/forms/spelldialog.h"
#include "platform/spell/wordtable.h"
#include "shell/launcher.h"
#include "store/places.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace libraries::forms {

namespace {

// The package of the running program: the dictionary is read at the first
// check, with the user's words of the data folder the session names then.
class InstalledPackage : public SpellPackage {
public:
    explicit InstalledPackage(store::Session &session) : session_(session) {}

    bool check(QString &text, bool showDone, bool *okToSave) override
    {
        const QString words = store::joinPath(store::joinPath(session_.datafolder(), "sharedfiles"), "words1.dbf");
        if (!checker_ || words != wordsPath_) {
            if (!dictionary_)
                dictionary_ = platform::spell::Dictionary::installed();
            if (!dictionary_)
                throw common::Error("No spelling dictionary is installed (hunspell-en-us)");
            wordsPath_ = words;
            store_ = std::make_unique<platform::spell::WordTable>(words);
            checker_ = std::make_unique<platform::spell::Checker>(*dictionary_, questioner_, store_.get());
        }
        return checker_->check(text, showDone, okToSave);
    }

private:
    store::Session &session_;
    std::unique_ptr<platform::spell::Dictionary> dictionary_;
    platform::spell::forms::DialogQuestioner questioner_;
    std::unique_ptr<platform::spell::WordTable> store_;
    std::unique_ptr<platform::spell::Checker> checker_;
    QString wordsPath_;
};

QWidget *activeOr(const QPointer<QWidget> &fallback)
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    return fallback;
}

} // namespace

SpellMasterAllWindow::SpellMasterAllWindow(store::Rows &rows, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), rows_(rows)
{
    setObjectName(QStringLiteral("spellmasterall"));
    setWindowTitle(QStringLiteral("Spell Check All Objects"));
    setModal(true);
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 160);
    auto *layout = new QVBoxLayout(this);
    auto *notice = new QLabel(
        QStringLiteral("This program will spell check all objects.  Click continue to proceed or close to cancel"), this);
    notice->setWordWrap(true);
    layout->addWidget(notice);
    continue_ = new QPushButton(QStringLiteral("Continue"), this);
    continue_->setObjectName(QStringLiteral("cmdContinue"));
    continue_->setDefault(true);
    close_ = new QPushButton(QStringLiteral("Close"), this);
    close_->setObjectName(QStringLiteral("cmdClose"));
    close_->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(continue_);
    buttons->addWidget(close_);
    layout->addLayout(buttons);
    connect(continue_, &QPushButton::clicked, this, [this] {
        workspace::binding::handled(continue_, QStringLiteral("Click"), [this] { proceed(); });
    });
    connect(close_, &QPushButton::clicked, this, &SpellMasterAllWindow::reject);
}

void SpellMasterAllWindow::reject()
{
    if (!running_)
        QDialog::reject();
}

bool SpellMasterAllWindow::eventFilter(QObject *watched, QEvent *event)
{
    // An Escape pressed while the run works between its questions; the spell
    // dialog takes its own Escape as Cancel.
    if (running_ && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && w->window() == this) {
            escaped_ = true;
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SpellMasterAllWindow::proceed()
{
    continue_->setEnabled(false);
    close_->setEnabled(false);
    running_ = true;
    escaped_ = false;
    qApp->installEventFilter(this);
    auto escape = [this] {
        QCoreApplication::processEvents();
        const bool waiting = escaped_;
        escaped_ = false;
        return waiting;
    };
    try {
        spellCheckAllObjects(rows_.session(), escape);
    } catch (...) {
        qApp->removeEventFilter(this);
        running_ = false;
        rows_.refreshAll();
        QDialog::reject();
        throw;
    }
    qApp->removeEventFilter(this);
    running_ = false;
    rows_.refreshAll();
    accept();
}

void registerLibraryTools(store::Rows &rows, QWidget *parent)
{
    QPointer<QWidget> over(parent);
    store::Rows *service = &rows;
    static std::unique_ptr<InstalledPackage> package;
    package = std::make_unique<InstalledPackage>(rows.session());
    setSpellPackage(package.get());

    common::registerTool(QStringLiteral("editautotext"), [service, over] { editautotext(*service, activeOr(over)); });
    if (!platform::spell::Dictionary::isInstalled())
        return;
    for (const OneField &routine : oneFieldRoutines()) {
        const QString alias = routine.alias;
        const std::string field = routine.field;
        common::registerTool(routine.tool, [service, alias, field] {
            if (spellField(service->session(), alias, field))
                service->changed(alias, field);
        });
    }
    common::registerTool(QStringLiteral("spelltemplate"), [service] {
        spelltemplate(service->session());
        service->moved(QStringLiteral("template"));
    });
    common::registerTool(QStringLiteral("spellmaster"), [service] {
        spellmaster(service->session());
        service->refreshAll();
    });
    // Routines no menu or button calls: the command window runs them by name.
    const std::pair<const char *, void (*)(store::Session &)> routines[] = {
        {"spellmaster1", spellmaster1},     {"spellglossary", spellglossary},   {"spellsingle", spellsingle},
        {"spellallfields", spellallfields}, {"spellobjectset", spellobjectset},
    };
    for (const auto &[name, routine] : routines)
        common::registerRoutine(QString::fromLatin1(name), [service, routine] {
            routine(service->session());
            service->refreshAll();
        });
    common::registerTool(QStringLiteral("spellmasterall"), [service, over] {
        SpellMasterAllWindow window(*service, activeOr(over));
        window.exec();
    });
    common::registerTool(QStringLiteral("closespellmasterall"), [service, over] {
        shell::launch(service->session(), {}, [&] {
            SpellMasterAllWindow window(*service, over);
            window.exec();
        });
    });
}

} // namespace libraries::forms
