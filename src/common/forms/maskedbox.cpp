#include "common/forms/maskedbox.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <vector>

namespace common::forms {

namespace {

// Which places of the shown text take typing, read from the mask as Qt
// defines it: the letters below stand for a place, `\` makes the next
// character a fixed one, the case switches take no place, and a `;` ends
// the mask and names its blank.
struct MaskPlaces {
    std::vector<bool> open;
    QChar blank = QLatin1Char(' ');
};

MaskPlaces placesOf(const QString &mask)
{
    MaskPlaces out;
    QString body = mask;
    const int semicolon = int(mask.lastIndexOf(QLatin1Char(';')));
    if (semicolon >= 0 && (semicolon == 0 || mask.at(semicolon - 1) != QLatin1Char('\\'))) {
        body = mask.left(semicolon);
        if (semicolon + 1 < mask.size())
            out.blank = mask.at(semicolon + 1);
    }
    static const QString kPlaces = QStringLiteral("AaNnXx90Dd#HhBb");
    for (int i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        if (c == QLatin1Char('\\')) {
            ++i;
            out.open.push_back(false);
        } else if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!')) {
            continue;
        } else {
            out.open.push_back(kPlaces.contains(c));
        }
    }
    return out;
}

class ClickInMask : public QObject {
public:
    explicit ClickInMask(QLineEdit *box) : QObject(box), box_(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The box places the cursor on the press; it is moved once the
        // button is let go, so a drag that marks text keeps its mark.
        if (event->type() == QEvent::MouseButtonRelease && watched == box_ &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && !box_->hasSelectedText()) {
            const int empty = firstEmptyMaskPosition(box_);
            if (empty >= 0 && box_->cursorPosition() > empty)
                box_->setCursorPosition(empty);
        }
        return false;
    }

private:
    QLineEdit *box_;
};

} // namespace

int firstEmptyMaskPosition(const QLineEdit *box)
{
    if (box->inputMask().isEmpty())
        return -1;
    const MaskPlaces places = placesOf(box->inputMask());
    const QString shown = box->displayText();
    for (size_t i = 0; i < places.open.size() && int(i) < shown.size(); ++i)
        if (places.open[i] && shown.at(int(i)) == places.blank)
            return int(i);
    return -1;
}

void keepClicksInMask(QLineEdit *box)
{
    new ClickInMask(box);
}

} // namespace common::forms
