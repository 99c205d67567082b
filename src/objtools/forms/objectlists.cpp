#include "objtools/forms/objectlists.h"

#include "binding/captions.h"
#include "binding/forms/controls.h"
#include "binding/services.h"
#include "common/messages.h"
#include "objtools/arearows.h"
#include "objtools/forms/areamodel.h"
#include "objtools/forms/dialogparts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace objtools::forms {

namespace {

const char *const kResearchTitle7 = "Double click on the object or item to copy this comparable to";
const char *const kResearchTitle8 = "Double click on the object or item to copy this object to as a comparable to";
const char *const kResearchPrompt7 =
    "Highlight the object or item you wish copy this object to as a comparable to and click the Copy button, or just "
    "double click on the object or item you wish to copy to.";
const char *const kResearchPrompt8 =
    "Highlight the object or item  you wish copy this object to as a comparable to and click the Copy button, or "
    "just double click on the object or item you wish to copy to.";

bool researchCopy(store::Rows &rows, const ResearchObject &object, bool own, QWidget *parent)
{
    ObjectPickList::Texts texts;
    texts.name = own ? QStringLiteral("objectlist8") : QStringLiteral("objectlist7");
    texts.title = QString::fromLatin1(own ? kResearchTitle8 : kResearchTitle7);
    texts.prompt = QString::fromLatin1(own ? kResearchPrompt8 : kResearchPrompt7);
    texts.ownNumbers = own;
    bool copied = false;
    const ComparableCopy copy = comparableFromResearch(object);
    ObjectPickList list(
        rows, texts,
        [&rows, &copy, &copied] {
            copied = copyWithPictureTold(rows, copy);
            return copied;
        },
        parent);
    list.exec();
    return copied;
}

} // namespace

bool ownNumbering(store::Session &session)
{
    return session.area("preferences").value("use_number").toBool();
}

bool copyWithPictureTold(store::Rows &rows, const ComparableCopy &copy)
{
    const PictureCopied made = copyWithPicture(rows.session(), copy);
    if (made.row == 0)
        return false;
    rows.moved(QStringLiteral("comparable"));
    if (made.copyFailed)
        common::warning(QStringLiteral("Picture not copied"),
                        "The picture " + copy.image +
                            " could not be copied to the appraisal's picture folder.  The comparable refers to the "
                            "picture where it is.");
    common::status(QStringLiteral("Copy complete....."), 2000);
    return true;
}

ObjectPickList::ObjectPickList(store::Rows &rows, const Texts &texts, std::function<bool()> copy, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), rows_(rows), copy_(std::move(copy))
{
    store::Session &session = rows.session();
    const bool own = texts.ownNumbers;
    setObjectName(texts.name);
    setWindowTitle(texts.title);
    keepTitleWhole(this);
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(workspace::forms::note(texts.prompt, this));
    auto *list = new QTableView(this);
    list->setObjectName(QStringLiteral("grdObjects"));
    list->setAccessibleName(QStringLiteral("Objects"));
    GridColumn number = textColumn(QStringLiteral("ID"), own ? "id_own" : "id");
    if (!own)
        number.alignment = Qt::AlignRight | Qt::AlignVCenter;
    GridColumn type = textColumn(workspace::frame::caption(session, workspace::frame::descriptiveFields().front()),
                                 "type", 25);
    platform::dbf::Cursor &object = session.area("object");
    auto *model = new AreaModel(rows, QStringLiteral("object"), {number, type},
                                [&object] { return visibleRows(object); }, list);
    model->setReadOnly(true);
    followArea(list, model);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->verticalHeader()->setVisible(false);
    fitColumn(list, 0, own ? QString(20, QLatin1Char('X')) : QStringLiteral("9999999999"));
    fitColumn(list, 1, QString(25, QLatin1Char('X')));
    list->setMinimumWidth(list->horizontalHeader()->length() + 40);
    layout->addWidget(list, 1);
    connect(list, &QTableView::doubleClicked, this,
            [this] { workspace::binding::handled(this, QStringLiteral("DblClick"), [this] { copyHere(); }); });
    auto *buttons = new QHBoxLayout;
    auto *copyButton = workspace::forms::button(QStringLiteral("cmdCopy"), QStringLiteral("Copy"), QString(), this);
    copyButton->setDefault(true);
    auto *close = workspace::forms::button(QStringLiteral("cmdClose"), QStringLiteral("Close"), QString(), this);
    buttons->addStretch();
    buttons->addWidget(copyButton);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(copyButton, &QPushButton::clicked, this,
            [this] { workspace::binding::handled(this, QStringLiteral("Click"), [this] { copyHere(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 420);
}

void ObjectPickList::copyHere()
{
    if (copy_())
        accept();
}

bool objectlist7(store::Rows &rows, const ResearchObject &object, QWidget *parent)
{
    return researchCopy(rows, object, false, parent);
}

bool objectlist8(store::Rows &rows, const ResearchObject &object, QWidget *parent)
{
    return researchCopy(rows, object, true, parent);
}

} // namespace objtools::forms
