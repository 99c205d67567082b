#pragma once
// Small builders for the workspace's forms: named controls with their tips,
// picture buttons with the program's pictures, link-styled labels, and the
// mark of the controls that offer the right-click edit menu.

#include <QLabel>
#include <QStyle>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace workspace::forms {

// A picture of the program's folder (the folder current at launch, else the
// program's own folder), or the style's icon when the file is not there.
QIcon programPicture(const QString &file, QStyle::StandardPixmap fallback);

QLineEdit *lineEdit(const QString &name, const QString &tip, QWidget *parent);
QPlainTextEdit *memoBox(const QString &name, const QString &tip, QWidget *parent);
QCheckBox *checkBox(const QString &name, const QString &text, const QString &tip, QWidget *parent);
QPushButton *button(const QString &name, const QString &text, const QString &tip, QWidget *parent);
// A button showing only a picture; its accessible name is `tip`.
QPushButton *pictureButton(const QString &name, const QString &picture, QStyle::StandardPixmap fallback,
                           const QString &tip, QWidget *parent);
// One button of a command bar, as the bars' tables list them; no tip means
// the caption is its accessible name.
struct ButtonSpec {
    const char *name;
    const char *caption;
    const char *tip;
    const char *picture;
    QStyle::StandardPixmap fallback;
};

QLabel *heading(const QString &text, QWidget *parent);
QLabel *note(const QString &text, QWidget *parent);

// Every text box of the program opens the right-click edit menu (`edtshort`,
// which the shell attaches); a control that must not offer it says so here.
void withoutEditMenu(QWidget *control);

// Link-styled text with a pointing hand; clicked() when pressed.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QString &name, const QString &text, QWidget *parent);
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace workspace::forms
