#include "research/forms/zoomwindows.h"

#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/forms/picturebox.h"
#include "binding/services.h"
#include "common/errors.h"
#include "libraries/autotext.h"
#include "libraries/forms/autotextbox.h"
#include "objtools/forms/dialogparts.h"
#include "research/building.h"
#include "research/forms/pictures.h"
#include "shell/helpers/forms/helptopic.h"
#include "store/opening.h"

#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace research::forms {

namespace {

constexpr int kLinksTopic = 5900;

// A double click on the zoom's box opens nothing.
class NoDoubleClick : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return event->type() == QEvent::MouseButtonDblClick || QObject::eventFilter(watched, event);
    }
};

} // namespace

void editobjectarchivefield(store::Rows &rows, const QString &field, bool readOnly, QWidget *parent)
{
    store::Session &session = rows.session();
    const QString alias = field.section('.', 0, 0).trimmed().toLower();
    const std::string name = field.section('.', 1).trimmed().toLower().toStdString();
    QDialog window(parent);
    window.setObjectName(QStringLiteral("editobjectarchivefield"));
    window.setWindowTitle(QString());
    window.setModal(true);
    auto *layout = new QHBoxLayout(&window);
    auto *left = new QVBoxLayout;
    layout->addLayout(left, 3);
    // The description's phrases whatever field is shown; a box that only
    // shows its text has none to put in, as nothing typed there would last.
    const bool showOnly = readOnly || session.multi;
    libraries::AutotextSource phrases = libraries::fieldAutotext(QStringLiteral("DES"));
    // The research window runs with the appraisal's tables closed: the list is
    // opened for the zoom and let go after it. A list that cannot be had
    // leaves a plain box.
    bool openedPhrases = false;
    if (!showOnly && !session.isOpen(phrases.table)) {
        try {
            store::openShared(session, phrases.table, platform::dbf::OpenMode::Exclusive);
            openedPhrases = true;
        } catch (const common::TableError &) {
            session.close(phrases.table);
        }
    }
    if (showOnly || !session.isOpen(phrases.table))
        phrases = {};
    auto *box = new libraries::forms::XedtAutotext(rows, phrases, &window);
    box->setToolTip(QString());
    box->setObjectName(QStringLiteral("edtField"));
    box->setAccessibleName(QString::fromStdString(name));
    box->setTabChangesFocus(true);
    box->setMinimumSize(520, 380);
    box->viewport()->installEventFilter(new NoDoubleClick(box));
    workspace::binding::Binding *bound = workspace::binding::bindMemo(rows, box, alias, name);
    // In multi-user mode, and over a search result, the window only shows the text.
    box->setReadOnly(showOnly);
    left->addWidget(box, 1);
    auto *close = objtools::forms::dialogButton("cmdClose", QStringLiteral("Close"), &window);
    close->setToolTip(QStringLiteral("Click here to save and close this screen"));
    left->addLayout(objtools::forms::buttonRow({close}));
    QObject::connect(close, &QPushButton::clicked, &window, &QDialog::reject);

    auto *right = new QVBoxLayout;
    layout->addLayout(right, 1);
    // The first three pictures of the current research object, whichever table the field is of.
    const bool atObject = session.isOpen(kObjectArchive) && session.area(kObjectArchive).atRow();
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        const QString path = atObject ? session.area(kObjectArchive).text("image" + n).trimmed() : QString();
        const QString caption = atObject ? session.area(kObjectArchive).text("image" + n + "c").trimmed() : QString();
        session.setVar(QStringLiteral("_p%1a").arg(i), path);
        auto *picture = new images::forms::PictureBox(&window);
        picture->setObjectName(QStringLiteral("Image%1").arg(i));
        picture->setDropsAccepted(false);
        picture->setFixedSize(200, 150);
        picture->setToolTip(caption);
        picture->setAccessibleName(caption.isEmpty() ? QStringLiteral("Picture %1").arg(i) : caption);
        picture->showFile(existingPicture(path));
        QObject::connect(picture, &images::forms::PictureBox::clicked, &window, [&session, path, picture] {
            workspace::binding::handled(picture, QStringLiteral("Click"), [&] { viewPicture(session, path, picture); });
        });
        right->addWidget(picture);
    }
    auto *hint = new QLabel(QStringLiteral("Click on picture to view larger image"), &window);
    hint->setObjectName(QStringLiteral("lblPictures"));
    right->addWidget(hint);
    right->addStretch();

    box->setFocus();
    window.exec();
    // "Close" writes what is pending, as leaving the box does.
    if (!box->isReadOnly())
        workspace::binding::handled(box, QStringLiteral("Unload"), [bound] { bound->commit(); });
    if (openedPhrases)
        session.close(phrases.table);
}

void imagelinks_archive(store::Rows &rows, QWidget *parent)
{
    store::Session &session = rows.session();
    QDialog window(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.setObjectName(QStringLiteral("imagelinks_archive"));
    window.setWindowTitle(QStringLiteral("Research Database Image Links"));
    window.setModal(true);
    new shell::helpers::forms::HelpTopic(session, &window, kLinksTopic);
    auto *layout = new QVBoxLayout(&window);
    auto *grid = new QGridLayout;
    const bool atObject = session.isOpen(kObjectArchive) && session.area(kObjectArchive).atRow();
    const char *captions[] = {"Image 1:", "Image 2:", "Image 3:", "Image 4:", "Image 5:", "Image 6"};
    for (int i = 1; i <= 6; ++i) {
        auto *label = new QLabel(QString::fromLatin1(captions[i - 1]), &window);
        auto *path = new QLineEdit(&window);
        path->setObjectName(QStringLiteral("txtImage%1").arg(i));
        path->setReadOnly(true);
        path->setMinimumWidth(path->fontMetrics().averageCharWidth() * 70);
        path->setText(atObject ? session.area(kObjectArchive).text("image" + std::to_string(i)).trimmed() : QString());
        path->setCursorPosition(0);
        label->setBuddy(path);
        grid->addWidget(label, i, 0, Qt::AlignRight);
        grid->addWidget(path, i, 1);
    }
    layout->addLayout(grid);
    auto *help = new workspace::forms::LinkLabel(QStringLiteral("lblHelp"), QStringLiteral("How do I troubleshoot image problems?"),
                                                 &window);
    help->setAccessibleName(QStringLiteral("How do I troubleshoot image problems?"));
    help->setEnabled(workspace::binding::helpAvailable());
    QObject::connect(help, &workspace::forms::LinkLabel::clicked, &window, [&session, help] {
        workspace::binding::handled(help, QStringLiteral("Click"),
                                    [&] { shell::helpers::forms::openHelp(session, kLinksTopic); });
    });
    auto *close = objtools::forms::dialogButton("cmdClose", QStringLiteral("Close"), &window);
    QObject::connect(close, &QPushButton::clicked, &window, &QDialog::reject);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(help);
    bottom->addStretch();
    bottom->addWidget(close);
    layout->addLayout(bottom);
    window.exec();
}

} // namespace research::forms
