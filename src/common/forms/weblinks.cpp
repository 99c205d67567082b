#include "common/forms/weblinks.h"

#include <QRegularExpression>
#include <QSyntaxHighlighter>

namespace common::forms {

namespace {

// "www." or a scheme, up to the next blank; a full stop or bracket ending a sentence is not part of it.
const QRegularExpression &webAddress()
{
    static const QRegularExpression re(QStringLiteral(R"((?:https?://|www\.)[^\s<>"]*[^\s<>".,;:!?)\]])"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

class LinkHighlighter : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString &text) override
    {
        QTextCharFormat link;
        link.setFontUnderline(true);
        link.setForeground(QColor(0, 0, 238));
        for (auto it = webAddress().globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            setFormat(int(m.capturedStart()), int(m.capturedLength()), link);
        }
    }
};

} // namespace

void showWebLinks(QTextDocument *document)
{
    new LinkHighlighter(document);
}

QString webAddressAt(const QString &text, int position)
{
    for (auto it = webAddress().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (position >= m.capturedStart() && position <= m.capturedEnd())
            return m.captured();
    }
    return QString();
}

} // namespace common::forms
