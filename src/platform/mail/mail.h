#pragma once
// Mail through the desktop: a message with subject, body and attachments is
// handed to the user's mail program (xdg-email), and mail links are opened
// through the desktop's URL handler. The program never sends mail itself and
// never learns whether the user sent the message, so nothing here says
// "sent": a hand-off either reached the mail program or failed, and a failure
// is returned for the caller to report.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <utility>
#include <vector>

namespace platform::mail {

struct Message {
    QString to; // may be empty: the user picks the recipient in the mail program
    QString subject;
    QString body;
    QStringList attachments; // full paths of existing files
};

struct Result {
    bool ok = false;
    QString error; // why the hand-off failed; empty when ok
};

// RFC 3986 percent-encoding of UTF-8 text, keeping only the unreserved
// characters, so any character a user types ("&", "?", "#", "%", line breaks)
// reaches the mail program as text and never as part of the link's syntax.
// A line break "\r\n" becomes "%0D%0A".
QString percentEncode(const QString &text);

// A mailto link (RFC 6068): mailto:<to>?<name>=<value>&..., header fields in
// the order given, every value percent-encoded.
QUrl mailtoLink(const QString &to, const std::vector<std::pair<QString, QString>> &headers);

// The arguments xdg-email gets for a message (no shell is involved, so no
// text of the message can become a command).
QStringList xdgEmailArguments(const Message &message);

// What the desktop offers for mail; tests install one that records.
class Desktop {
public:
    virtual ~Desktop();
    // Opens a mailto link with the user's mail program.
    virtual Result openLink(const QUrl &link) = 0;
    // Hands a message with attachments to the mail program for the user to
    // edit and send (or not).
    virtual Result compose(const Message &message) = 0;
    // True when a mail program can be reached at all.
    virtual bool available() const = 0;
};

// The real desktop: QDesktopServices for links, the mail program (the
// setting "mail/program", default "xdg-email") for messages.
class SystemDesktop : public Desktop {
public:
    // `program`: what compose() runs; empty takes the setting.
    explicit SystemDesktop(QString program = {});
    Result openLink(const QUrl &link) override;
    Result compose(const Message &message) override;
    bool available() const override;
    QString program() const;

private:
    QString program_;
};

// The installed desktop (the system one unless replaced); does not take ownership.
Desktop &desktop();
Desktop *setDesktop(Desktop *desktop);

} // namespace platform::mail
