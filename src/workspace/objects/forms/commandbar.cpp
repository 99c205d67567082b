#include "workspace/objects/forms/commandbar.h"

#include "binding/forms/controls.h"
#include "common/tools.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>

namespace workspace::objects::forms {

const std::vector<BarButton> &barButtons()
{
    static const std::vector<BarButton> b = {
        {"cmdFirst", "", "Click here to display the first object", "top.bmp", BarControl::Navigation, nullptr},
        {"cmdLast", "", "Click here to display the last object", "end.bmp", BarControl::Navigation, nullptr},
        {"cmdNext", "", "Click here to display the next object", "next.bmp", BarControl::Navigation, nullptr},
        {"cmdPrev", "", "Click here to display the previous object", "prev.bmp", BarControl::Navigation, nullptr},
        {"cmdNew", "&Add", "Click here or press ALT-A to add a new object", "new.bmp", BarControl::New, nullptr},
        {"cmdSave", "&Save", "Click here or press ALT-S to save changes or a new object", "save.bmp", BarControl::Save,
         nullptr},
        {"cmdEdit", "&Edit", "Click here  or press ALT-E to edit this object", "edit.bmp", BarControl::EditDelete,
         nullptr},
        {"cmdDelete", "", "Click here to delete this object", "delete.bmp", BarControl::EditDelete, nullptr},
        {"cmdBrowse", "", "Click here to browse objects", "browse.bmp", BarControl::Browse, nullptr},
        {"cmdBrowseCat", "", "Click here to browse objects by category", "browsecat.bmp", BarControl::Browse, nullptr},
        {"cmdPrint", "", "Click here to print this object", "print.bmp", BarControl::Print, "singleobject"},
        {"cmdSpell", "", "Click here to spell check this object", "spell.bmp", BarControl::SpellMedia, "spellmaster"},
        {"cmdEmail", "", "Click here to email this object with the mail program", "email.bmp", BarControl::Email,
         nullptr},
        {"cmdSearch", "", "Click here to search for objects", "search.bmp", BarControl::Search, "objectsearch"},
        {"cmdClone", "", "Click here to clone this object to a new object", "clone.bmp", BarControl::Clone,
         "cloneobject"},
        {"cmdMedia", "", "Click here to add a sound or video to this object", "media.bmp", BarControl::SpellMedia,
         "mci_play"},
        {"cmdFilterRel", "", "Click here to release the filter", "filterrel.bmp", BarControl::FilterRelease, nullptr},
        {"cmdFilterSet", "", "Click here to set a filter", "filter.bmp", BarControl::FilterSet, "set_filter"},
        {"cmdCopyObject", "", "Copy Object to another appraisal", "copyobject.bmp", BarControl::Copy, "copyobject"},
    };
    return b;
}

namespace {

QStyle::StandardPixmap fallbackPicture(const QString &name)
{
    static const std::pair<const char *, QStyle::StandardPixmap> pictures[] = {
        {"cmdFirst", QStyle::SP_MediaSkipBackward},
        {"cmdLast", QStyle::SP_MediaSkipForward},
        {"cmdNext", QStyle::SP_ArrowRight},
        {"cmdPrev", QStyle::SP_ArrowLeft},
        {"cmdNew", QStyle::SP_FileDialogNewFolder},
        {"cmdSave", QStyle::SP_DialogSaveButton},
        {"cmdEdit", QStyle::SP_FileDialogContentsView},
        {"cmdDelete", QStyle::SP_TrashIcon},
        {"cmdBrowse", QStyle::SP_FileDialogListView},
        {"cmdBrowseCat", QStyle::SP_FileDialogDetailedView},
        {"cmdPrint", QStyle::SP_FileIcon},
        {"cmdSpell", QStyle::SP_DialogApplyButton},
        {"cmdEmail", QStyle::SP_DriveNetIcon},
        {"cmdSearch", QStyle::SP_FileDialogContentsView},
        {"cmdClone", QStyle::SP_FileLinkIcon},
        {"cmdMedia", QStyle::SP_MediaPlay},
        {"cmdFilterRel", QStyle::SP_DialogResetButton},
        {"cmdFilterSet", QStyle::SP_FileDialogStart},
        {"cmdCopyObject", QStyle::SP_DirLinkIcon},
    };
    for (const auto &[n, p] : pictures)
        if (name == QLatin1String(n))
            return p;
    return QStyle::SP_CustomBase;
}

} // namespace

CommandBar::CommandBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Commandgroup1"));
    setFrameShape(QFrame::StyledPanel);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    for (const BarButton &b : barButtons()) {
        const QString name = QString::fromLatin1(b.name);
        QPushButton *button = workspace::forms::pictureButton(name, QString::fromLatin1(b.picture),
                                                              fallbackPicture(name), QString::fromLatin1(b.tip), this);
        button->setText(QString::fromLatin1(b.caption));
        // A caption names the button; a picture alone is named by its tip.
        if (*b.caption)
            button->setAccessibleName(QString());
        button->setAutoDefault(false);
        layout->addWidget(button);
        button->installEventFilter(this);
        buttons_.push_back(button);
        tips_.push_back(QString::fromLatin1(b.tip));
    }
    layout->addStretch();
}

QPushButton *CommandBar::button(const char *name) const
{
    for (QPushButton *b : buttons_)
        if (b->objectName() == QLatin1String(name))
            return b;
    return nullptr;
}

std::vector<QPushButton *> CommandBar::buttons(BarControl control) const
{
    std::vector<QPushButton *> out;
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (barButtons()[i].control == control)
            out.push_back(buttons_[i]);
    return out;
}

bool CommandBar::toolPresent(const BarButton &button)
{
    return !button.tool || common::hasTool(QString::fromLatin1(button.tool));
}

const BarButton &CommandBar::spec(QPushButton *button) const
{
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i] == button)
            return barButtons()[i];
    return barButtons().front();
}

void CommandBar::setOffFacts(std::function<OffFacts(const BarButton &)> facts)
{
    facts_ = std::move(facts);
    explainAll();
}

void CommandBar::explainAll()
{
    for (size_t i = 0; i < buttons_.size(); ++i)
        explain(i);
}

void CommandBar::setOwnTip(QPushButton *button, const QString &tip)
{
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i] == button) {
            tips_[i] = tip;
            explain(i);
        }
}

bool CommandBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        for (size_t i = 0; i < buttons_.size(); ++i)
            if (buttons_[i] == watched)
                explain(i);
    return QFrame::eventFilter(watched, event);
}

void CommandBar::explain(size_t i)
{
    QPushButton *b = buttons_[i];
    QString tip = tips_[i];
    if (!b->isEnabled() && facts_) {
        const QString why = offReason(facts_(barButtons()[i]));
        if (!why.isEmpty() && why != tip)
            tip += QLatin1Char('\n') + why;
    }
    b->setToolTip(tip);
}

} // namespace workspace::objects::forms
