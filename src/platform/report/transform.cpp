#include "platform/report/transform.h"

#include "platform/report/expression.h"

namespace platform::report {

using platform::dbf::Decimal;
using platform::dbf::Value;

namespace {

// The format codes this writer knows: Z blank when zero, B left-justify,
// T trim, ! upper case, R template literals inserted, $ floating currency
// sign, D and E American and British dates.
const QString kCodes = QStringLiteral("ZBT!R$DE");

struct Picture {
    QString codes; // upper case, without the @
    QString templ;
    bool has(QChar c) const { return codes.contains(c); }
};

Picture split(const QString &picture)
{
    Picture p;
    if (picture.startsWith('@')) {
        int space = int(picture.indexOf(' '));
        p.codes = (space < 0 ? picture.mid(1) : picture.mid(1, space - 1)).toUpper();
        p.templ = space < 0 ? QString() : picture.mid(space + 1);
    } else {
        p.templ = picture;
    }
    return p;
}

bool isDigitSlot(QChar c)
{
    return c == '9' || c == '#' || c == '*';
}

// Digits of the whole part of `d` (scale `decimals`) and of its decimals.
void digitsOf(const Decimal &d, int decimals, QString &whole, QString &fraction, bool &negative)
{
    QString text = QString::fromStdString(d.rescaled(decimals).toString(decimals));
    negative = text.startsWith('-');
    if (negative)
        text.remove(0, 1);
    int dot = int(text.indexOf('.'));
    whole = dot < 0 ? text : text.left(dot);
    fraction = dot < 0 ? QString() : text.mid(dot + 1);
    if (negative && whole.count('0') == whole.size() && fraction.count('0') == fraction.size())
        negative = false; // -0.001 at two places is 0.00, not -0.00
}

QString numberByTemplate(const Decimal &value, const QString &templ)
{
    int dot = int(templ.indexOf('.'));
    QString intPart = dot < 0 ? templ : templ.left(dot);
    QString decPart = dot < 0 ? QString() : templ.mid(dot + 1);
    int decimals = int(decPart.count('9') + decPart.count('#'));

    QString whole, fraction;
    bool negative = false;
    digitsOf(value, decimals, whole, fraction, negative);
    if (whole == "0" && decimals > 0 && intPart.count('9') + intPart.count('#') + intPart.count('*') == 0)
        whole.clear(); // ".99" prints .50, not an overflow

    int digitSlots = 0;
    for (QChar c : intPart)
        if (isDigitSlot(c))
            ++digitSlots;
    int needed = int(whole.size()) + (negative ? 1 : 0);
    if (needed > digitSlots)
        return QString(templ.size(), '*');

    const QChar fill = templ.contains('*') ? QChar('*') : QChar(' ');
    QString out = intPart;
    int next = int(whole.size()) - 1; // the next digit to place, from the right
    bool signPending = negative;
    for (int i = int(intPart.size()) - 1; i >= 0; --i) {
        QChar c = intPart[i];
        if (isDigitSlot(c) || c == ',') {
            if (next >= 0 && isDigitSlot(c)) {
                out[i] = whole[next--];
            } else if (next >= 0) {
                out[i] = ','; // a separator between digits
            } else if (signPending) {
                out[i] = '-';
                signPending = false;
            } else {
                out[i] = fill;
            }
        }
    }
    if (dot >= 0) {
        out += '.';
        int d = 0;
        for (QChar c : decPart)
            out += (c == '9' || c == '#') ? fraction[d++] : c;
    }
    return out;
}

QString textByTemplate(const QString &text, const QString &templ)
{
    QString out;
    int src = 0;
    for (QChar c : templ) {
        if (c == 'X' || c == 'x' || c == '9' || c == '#' || c == 'A' || c == 'a' || c == 'N' || c == 'n' || c == '!') {
            if (src >= text.size())
                break;
            QChar ch = text[src++];
            out += c == '!' ? ch.toUpper() : ch;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

bool checkPicture(const QString &picture, QString *why)
{
    Picture p = split(picture);
    for (QChar c : p.codes) {
        if (!kCodes.contains(c)) {
            if (why)
                *why = QStringLiteral("TRANSFORM() format code @%1 is not supported").arg(c);
            return false;
        }
    }
    return true;
}

QString transform(const Value &v, const QString &picture)
{
    QString why;
    if (!checkPicture(picture, &why))
        throw ExpressionError(why.toStdString());
    Picture p = split(picture);
    QString out;
    if (v.isNull()) {
        return QString();
    } else if (v.isNumber()) {
        Decimal d = v.toDecimal();
        if (p.has('Z') && d.units() == 0)
            return QString(p.templ.size(), ' ');
        if (p.templ.isEmpty()) {
            out = displayText(v);
        } else {
            out = numberByTemplate(d, p.templ);
        }
        if (p.has('$') && !out.startsWith('*')) {
            int first = 0;
            while (first < out.size() && out[first] == ' ')
                ++first;
            if (first > 0)
                out[first - 1] = '$';
            else
                out.prepend('$');
        }
    } else if (v.isDate() || v.isDateTime()) {
        QDate d = v.toDate().toQDate();
        if (!d.isValid())
            out = QStringLiteral("  /  /    ");
        else
            out = d.toString(p.has('E') ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("MM/dd/yyyy"));
    } else if (v.isBool()) {
        if (p.templ.contains('Y', Qt::CaseInsensitive))
            out = v.toBool() ? QStringLiteral("Y") : QStringLiteral("N");
        else
            out = v.toBool() ? QStringLiteral(".T.") : QStringLiteral(".F.");
    } else {
        out = v.toString();
        if (!p.templ.isEmpty())
            out = textByTemplate(out, p.templ);
        if (p.has('!'))
            out = out.toUpper();
    }
    if (p.has('T'))
        out = out.trimmed();
    else if (p.has('B'))
        out = out.trimmed() + QString(out.size() - out.trimmed().size(), ' ');
    return out;
}

} // namespace platform::report
