#pragma once
// One object picture slot as the pictures tabs show it: the picture box with
// the missing-file note in its place when the linked file is gone, the
// caption box bound to the slot's caption, and the icon buttons add, delete,
// outside edit, caption and rotate (and, where the tab has it, the over-size
// warning). The buttons run the slot tools; the tab places the groups and
// the swap buttons between them.

#include "store/rows.h"

#include <QString>
#include <QStyle>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace images::forms {

class PictureBox;

struct SlotSpec {
    int slot = 1;
    struct Control {
        QString name;
        QString tip;
        QString icon; // the program's picture for an icon button
        QStyle::StandardPixmap fallback = QStyle::SP_FileIcon; // when the picture is not there
    };
    // The icons every slot button shows, and the legend explains.
    static Control addIcon() { return {{}, {}, QStringLiteral("plus_sign.jpg"), QStyle::SP_FileDialogNewFolder}; }
    static Control deleteIcon() { return {{}, {}, QStringLiteral("x_sign.png"), QStyle::SP_TrashIcon}; }
    static Control editIcon() { return {{}, {}, QStringLiteral("edit_sign.png"), QStyle::SP_FileDialogContentsView}; }
    static Control captionIcon() { return {{}, {}, QStringLiteral("caption.bmp"), QStyle::SP_FileDialogDetailedView}; }
    static Control swapIcon() { return {{}, {}, QStringLiteral("swap.jpg"), QStyle::SP_ArrowRight}; }
    static Control rotateIcon() { return {{}, {}, QStringLiteral("rotate.png"), QStyle::SP_BrowserReload}; }
    Control box, note, caption, add, remove, edit, captionButton, rotate;
    Control warning; // no name: the tab shows no over-size warning
    QString missingText;
};

class SlotGroup : public QWidget {
    Q_OBJECT
public:
    SlotGroup(store::Rows &rows, const SlotSpec &spec, QWidget *parent = nullptr);

    int slot() const { return spec_.slot; }
    // The display rule on the current object: the picture, the placeholder
    // or the missing-file note, and the over-size warning from its flag.
    void showSlot();
    QPlainTextEdit *captionBox() const { return caption_; }
    PictureBox *box() const { return box_; }
    QLabel *missingNote() const { return note_; }

private:
    void run(const char *control, const std::function<void()> &handler);

    store::Rows &rows_;
    SlotSpec spec_;
    QStackedWidget *stack_ = nullptr;
    PictureBox *box_ = nullptr;
    QLabel *note_ = nullptr;
    QPlainTextEdit *caption_ = nullptr;
    QPushButton *warning_ = nullptr;
};

// An icon button of a slot or a tab: the program's picture, the tip as its
// words for a screen reader.
QPushButton *iconButton(const SlotSpec::Control &control, QWidget *parent);
// "View Links" and "Refresh Pictures" of a pictures tab, run for the window
// that holds `parent`. `links` and `refresh` are the object names; the
// captions may carry access keys.
struct LinkButtons {
    QPushButton *links = nullptr;
    QPushButton *refresh = nullptr;
};
LinkButtons linkButtons(store::Rows &rows, const QString &links, const QString &linksCaption, const QString &refresh,
                        const QString &refreshCaption, QWidget *parent);

// A control of kind `icon` with its name and tip.
SlotSpec::Control control(SlotSpec::Control icon, const QString &name, const QString &tip);
// The legend of the icons: "Legend", then each icon with its text.
QWidget *iconLegend(const std::vector<std::pair<SlotSpec::Control, QString>> &entries, QWidget *parent);

} // namespace images::forms
