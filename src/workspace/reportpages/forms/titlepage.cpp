#include "workspace/reportpages/forms/titlepage.h"

#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/services.h"
#include "common/messages.h"
#include "common/texts.h"
#include "platform/rtf/codepage.h"
#include "platform/rtf/rtf.h"
#include "shell/helpers/forms/helptopic.h"
#include "workspace/reportpages/coverdocs.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextImageFormat>
#include <QUrl>
#include <QVBoxLayout>

namespace workspace::reportpages::forms {

using workspace::binding::handled;

namespace {

constexpr int kMergeHelpTopic = 7200;
// A picture pasted larger than this is not taken: the reader would not read it back.
constexpr qint64 kMaxPastedPixels = platform::rtf::Limits().maxPixels;

QString systemRtfChooser(QWidget *parent)
{
    QFileDialog dialog(parent, QStringLiteral("Select the RTF file to load"));
    dialog.setObjectName(QStringLiteral("dlgLoadRtf"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Rich text documents (*.rtf)"), QStringLiteral("All files (*)")});
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Select the RTF file to load"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Load"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}

QColor systemColourChooser(QWidget *parent, const QColor &current)
{
    return QColorDialog::getColor(current, parent);
}

RtfChooser &rtfChooser()
{
    static RtfChooser c = systemRtfChooser;
    return c;
}

ColourChooser &colourChooser()
{
    static ColourChooser c = systemColourChooser;
    return c;
}

// The editor takes pictures pasted from another program as pictures of the page.
class TitleEditor : public QTextEdit {
public:
    using QTextEdit::QTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override
    {
        return source->hasImage() || QTextEdit::canInsertFromMimeData(source);
    }

    void insertFromMimeData(const QMimeData *source) override
    {
        if (!source->hasImage()) {
            QTextEdit::insertFromMimeData(source);
            return;
        }
        const QImage picture = qvariant_cast<QImage>(source->imageData());
        if (picture.isNull() || qint64(picture.width()) * picture.height() > kMaxPastedPixels)
            return;
        const QString name = QStringLiteral("rtfpict:pasted%1").arg(++pasted_);
        document()->addResource(QTextDocument::ImageResource, QUrl(name), picture);
        QTextImageFormat image;
        image.setName(name);
        image.setWidth(picture.width());
        image.setHeight(picture.height());
        textCursor().insertImage(image);
    }

private:
    int pasted_ = 0;
};

// The editor over `preferences.titlepg`: the stored RTF is read into it, and
// written back, in the same subset, only once the user has changed the page.
// A page with pictures the editor cannot hold is saved without them only
// when the appraiser agrees; otherwise it stays as stored.
class RichTextBinding : public binding::Binding {
public:
    // partial, the problem, the pictures left out
    using Noticed = std::function<void(bool, const QString &, int)>;

    RichTextBinding(store::Rows &rows, QTextEdit *editor, Noticed noticed)
        : Binding(rows, editor, QStringLiteral("preferences"), "titlepg"), editor_(editor), noticed_(std::move(noticed))
    {
        load();
    }

    void load() override
    {
        if (!editor_)
            return;
        const QString text = rows_.value(alias_, field_).toString();
        if (loaded_ && text == shown_)
            return;
        show(text);
    }

    void commit() override
    {
        if (!editor_ || !editor_->document()->isModified() || !rows_.isOpen(alias_))
            return;
        if (skipped_ > 0) {
            if (common::ask(QStringLiteral("Pictures left out"),
                            picturesLeftOut(skipped_) + " Save the changed title page anyway?",
                            common::Buttons::OkCancel) != common::Answer::Ok) {
                show(shown_); // the change is undone: the page stays as stored
                return;
            }
            skipped_ = 0;
        }
        const QString rtf = platform::rtf::decodeCp1252(platform::rtf::write(*editor_->document()));
        editor_->document()->setModified(false);
        shown_ = rtf;
        if (rows_.write(alias_, field_, rtf) && afterWrite)
            afterWrite();
        // What is stored now is the page as the editor holds it, whole.
        if (noticed_)
            noticed_(false, QString(), 0);
    }

private:
    void show(const QString &text)
    {
        loaded_ = true;
        shown_ = text;
        skipped_ = 0;
        bool partial = false;
        QString problem;
        QTextDocument *doc = editor_->document();
        const QByteArray rtf = platform::rtf::encodeCp1252(text);
        if (common::isBlankText(text)) {
            editor_->clear();
        } else if (platform::rtf::isRtf(rtf)) {
            try {
                const platform::rtf::ReadResult r = platform::rtf::read(rtf, *doc);
                partial = !r.complete;
                problem = r.problem;
                skipped_ = r.skippedPictures;
            } catch (const platform::rtf::RtfError &e) {
                editor_->clear();
                partial = true;
                problem = QString::fromStdString(e.what());
            }
        } else {
            editor_->setPlainText(text);
        }
        // The page is shown from its top, not where the reading left off.
        editor_->moveCursor(QTextCursor::Start);
        doc->clearUndoRedoStacks();
        doc->setModified(false);
        if (noticed_)
            noticed_(partial, problem, skipped_);
    }

    QPointer<QTextEdit> editor_;
    Noticed noticed_;
    QString shown_;
    bool loaded_ = false;
    int skipped_ = 0; // pictures of the stored page the editor does not hold
};

QLabel *wrapped(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

} // namespace

RtfChooser setRtfChooser(RtfChooser chooser)
{
    RtfChooser old = rtfChooser();
    rtfChooser() = chooser ? std::move(chooser) : RtfChooser(systemRtfChooser);
    return old;
}

ColourChooser setColourChooser(ColourChooser chooser)
{
    ColourChooser old = colourChooser();
    colourChooser() = chooser ? std::move(chooser) : ColourChooser(systemColourChooser);
    return old;
}

TitlePage::TitlePage(store::Rows &rows, QWidget *parent) : WorkspacePage(parent), rows_(rows)
{
    setObjectName(QStringLiteral("pgTitle"));
    auto *layout = new QVBoxLayout(this);

    // The formatting bar.
    auto *bar = new QGridLayout;
    font_ = new QFontComboBox(this);
    font_->setObjectName(QStringLiteral("cboFontName"));
    font_->setToolTip(QStringLiteral("FontName"));
    font_->setEditable(false);
    auto *barCaption = new QLabel(QStringLiteral("Select Font and Font Size, Color, Bold, and Italic"), this);
    barCaption->setBuddy(font_);
    size_ = new QComboBox(this);
    size_->setObjectName(QStringLiteral("cboFontSize"));
    size_->setAccessibleName(QStringLiteral("Font Size"));
    size_->setToolTip(QStringLiteral("Font Size"));
    auto *bold = workspace::forms::button(QStringLiteral("cmdBold"), QStringLiteral("Bold"), QString(), this);
    auto *italic = workspace::forms::button(QStringLiteral("cmdItalic"), QStringLiteral("Italic"), QString(), this);
    auto *colour = workspace::forms::button(QStringLiteral("cmdColor"), QStringLiteral("Color"), QString(), this);
    alignment_ = new QComboBox(this);
    alignment_->setObjectName(QStringLiteral("cboAlignment"));
    alignment_->addItems({QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Center")});
    auto *alignCaption = new QLabel(QStringLiteral("Select Alignment"), this);
    alignCaption->setBuddy(alignment_);
    // The bar's buttons leave the focus, and so the selection, in the editor.
    for (QPushButton *b : {bold, italic, colour})
        b->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(barCaption, 0, 0, 1, 5);
    bar->addWidget(font_, 1, 0);
    bar->addWidget(size_, 1, 1);
    bar->addWidget(bold, 1, 2);
    bar->addWidget(italic, 1, 3);
    bar->addWidget(colour, 1, 4);
    bar->addWidget(alignCaption, 0, 6);
    bar->addWidget(alignment_, 1, 6);
    bar->setColumnStretch(5, 1);
    layout->addLayout(bar);

    notice_ = wrapped(QString(), this);
    notice_->setObjectName(QStringLiteral("lblTitleNotice"));
    notice_->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    notice_->hide();
    layout->addWidget(notice_);

    editor_ = new TitleEditor(this);
    editor_->setObjectName(QStringLiteral("rtfTitle"));
    editor_->setAccessibleName(QStringLiteral("Title Page"));
    editor_->setLineWrapMode(QTextEdit::WidgetWidth);
    editor_->setTabChangesFocus(false);
    layout->addWidget(editor_, 1);
    new RichTextBinding(rows, editor_, [this](bool partial, const QString &problem, int skipped) {
        showNotice(partial, problem, skipped);
    });

    auto *notes = new QHBoxLayout;
    notes->addWidget(wrapped(QStringLiteral("An image may be inserted in the Title page by inserting the image in a Word "
                                            "document and then copying and pasting the image from the Word document "
                                            "into the title field."),
                             this),
                     1);
    auto *help = new workspace::forms::LinkLabel(
        QStringLiteral("lblMergeHelp"),
        QStringLiteral("Merge codes may be inserted into a cover document manually.  Click here to see a list of the "
                       "available merge codes."),
        this);
    help->setWordWrap(true);
    help->setEnabled(binding::helpAvailable());
    notes->addWidget(help, 1);
    layout->addLayout(notes);

    auto *buttons = new QHBoxLayout;
    auto *loadButton = workspace::forms::button(QStringLiteral("cmdLoadRtf"),
                                                QStringLiteral("Load Rich Text Document (Word document saved as RTF)"),
                                                QString(), this);
    auto *defaultButton = workspace::forms::button(
        QStringLiteral("cmdTitleDefault"), QStringLiteral("Click here to use this title page for future appraisals"),
        QString(), this);
    buttons->addWidget(loadButton);
    buttons->addWidget(defaultButton);
    buttons->addStretch();
    layout->addLayout(buttons);

    connect(font_, &QComboBox::activated, this, [this] {
        format(QStringLiteral("cboFontName"), [this] {
            const QString family = font_->currentFont().family();
            showSizes(family);
            QTextCharFormat f;
            f.setFontFamilies(QStringList{family});
            editor_->mergeCurrentCharFormat(f);
        });
    });
    connect(size_, &QComboBox::activated, this, [this] {
        format(QStringLiteral("cboFontSize"), [this] {
            const double points = size_->currentText().toDouble();
            if (points > 0)
                editor_->setFontPointSize(points);
        });
    });
    connect(bold, &QPushButton::clicked, this, [this] {
        format(QStringLiteral("cmdBold"), [this] {
            editor_->setFontWeight(editor_->fontWeight() >= QFont::DemiBold ? QFont::Normal : QFont::Bold);
        });
    });
    connect(italic, &QPushButton::clicked, this, [this] {
        format(QStringLiteral("cmdItalic"), [this] { editor_->setFontItalic(!editor_->fontItalic()); });
    });
    connect(colour, &QPushButton::clicked, this, [this] {
        format(QStringLiteral("cmdColor"), [this] {
            const QColor chosen = colourChooser()(this, editor_->textColor());
            if (chosen.isValid())
                editor_->setTextColor(chosen);
        });
    });
    connect(alignment_, &QComboBox::activated, this, [this](int index) {
        format(QStringLiteral("cboAlignment"), [this, index] {
            static const Qt::Alignment aligned[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
            if (index >= 0 && index < 3)
                editor_->setAlignment(aligned[index]);
        });
    });
    connect(editor_, &QTextEdit::currentCharFormatChanged, this, [this] { showFormat(); });
    connect(editor_, &QTextEdit::cursorPositionChanged, this, [this] { showFormat(); });
    connect(loadButton, &QPushButton::clicked, this,
            [this, loadButton] { handled(loadButton, QStringLiteral("Click"), [this] { load(); }); });
    connect(defaultButton, &QPushButton::clicked, this,
            [this, defaultButton] { handled(defaultButton, QStringLiteral("Click"), [this] { useAsDefault(); }); });
    connect(help, &workspace::forms::LinkLabel::clicked, this, [this, help] {
        handled(help, QStringLiteral("Click"),
                [this] { shell::helpers::forms::openHelp(rows_.session(), kMergeHelpTopic); });
    });
    showFormat();
}

void TitlePage::format(const QString &control, const std::function<void()> &change)
{
    handled(findChild<QObject *>(control), QStringLiteral("Click"), [this, &change] {
        change();
        // Each change is stored at once, as typing is when the editor is left.
        commit();
        editor_->setFocus(Qt::OtherFocusReason);
    });
}

void TitlePage::commit()
{
    if (binding::Binding *b = binding::bindingOf(editor_))
        b->commit();
}

void TitlePage::showSizes(const QString &family)
{
    QList<int> sizes = QFontDatabase::pointSizes(family);
    if (sizes.isEmpty())
        sizes = QFontDatabase::standardSizes();
    const QString shown = size_->currentText();
    const QSignalBlocker quiet(size_);
    size_->clear();
    for (int s : sizes)
        size_->addItem(QString::number(s));
    size_->setCurrentIndex(size_->findText(shown));
}

void TitlePage::showFormat()
{
    const QTextCharFormat f = editor_->currentCharFormat();
    const QStringList families = f.fontFamilies().toStringList();
    const QString family = families.isEmpty() ? editor_->document()->defaultFont().family() : families.first();
    {
        const QSignalBlocker quiet(font_);
        font_->setCurrentFont(QFont(family));
    }
    showSizes(family);
    const double points = f.fontPointSize() > 0 ? f.fontPointSize() : editor_->document()->defaultFont().pointSizeF();
    {
        const QSignalBlocker quiet(size_);
        const QString text = QString::number(qRound(points));
        if (size_->findText(text) < 0)
            size_->addItem(text);
        size_->setCurrentIndex(size_->findText(text));
    }
    const Qt::Alignment a = editor_->alignment() & Qt::AlignHorizontal_Mask;
    const QSignalBlocker quiet(alignment_);
    alignment_->setCurrentIndex((a & Qt::AlignHCenter) ? 2 : (a & Qt::AlignRight) ? 1 : 0);
}

void TitlePage::showNotice(bool partial, const QString &problem, int skippedPictures)
{
    QStringList text;
    if (partial)
        text << "Part of this title page could not be read (" + problem +
                    "). It is kept as it was stored until you change it here.";
    if (skippedPictures > 0)
        text << picturesLeftOut(skippedPictures);
    notice_->setText(text.join(' '));
    notice_->setVisible(!text.isEmpty());
}

void TitlePage::load()
{
    const QString path = rtfChooser()(this);
    if (loadTitleFile(rows_.session(), path))
        rows_.changed(QStringLiteral("preferences"), "titlepg");
}

void TitlePage::useAsDefault()
{
    commit();
    titleAsDefault(rows_.session());
}

} // namespace workspace::reportpages::forms
