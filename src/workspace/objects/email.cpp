#include "workspace/objects/email.h"

#include "binding/captions.h"
#include "binding/variables.h"
#include "platform/os/files.h"
#include "shell/errorhandler.h"

namespace workspace::objects {

using platform::dbf::Cursor;
using platform::dbf::Decimal;

namespace {

struct MailField {
    const char *field;
    const char *label;
    const char *standard;
};

const MailField kMailFields[] = {
    {"type", "type", "Type: "},
    {"material", "material", "Material: "},
    {"date", "date", "Date: "},
    {"origin", "origin", "Origin: "},
    {"maker", "maker", "Maker: "},
    {"inscript", "inscript", "Inscription: "},
    {"title", "title", "Title: "},
    {"subject", "subject", "Subject: "},
    {"descriptio", "desc", "Description: "},
    {"features", "features", "Features: "},
    {"provenance", "provenance", "Provenance: "},
    {"condition", "condition", "Condition: "},
    {"measure", "measure", "Measurements: "},
    {"flex1", "flex1", "Flex Field 1: "},
    {"flex2", "flex2", "Flex Field 2: "},
    {"flex3", "flex3", "Flex Field 3: "},
    {"flex4", "flex4", "Flex Field 4: "},
};

} // namespace

QString mailValueText(const Decimal &amount)
{
    // Nine characters: decimals give way first, then the amount is starred.
    constexpr int width = 9;
    for (int decimals = 2; decimals >= 0; --decimals) {
        const QString text = QString::fromStdString(amount.rescaled(decimals).toString(decimals));
        if (text.size() <= width)
            return '$' + text.rightJustified(width);
    }
    return '$' + QString(width, '*');
}

platform::mail::Message objectMail(store::Session &session)
{
    Cursor &company = session.area("company");
    Cursor &labels = session.area("labels");
    Cursor &object = session.area("object");
    const QString first = company.text("firstname").trimmed();
    const QString last = company.text("lastname").trimmed();
    const QString organisation = company.text("orgname").trimmed();

    platform::mail::Message m;
    m.subject = "Information from " + first + ' ' + last + '-' + organisation;
    for (const MailField &f : kMailFields) {
        const QString text = object.text(f.field).trimmed();
        if (text.isEmpty())
            continue;
        const QString own = labels.text(f.label).trimmed();
        m.body += (own.isEmpty() ? QString::fromLatin1(f.standard) : own + ": ") + text + "\n\n";
    }
    const Decimal value = object.value("value").toDecimal();
    if (!(value == Decimal::currency(0))) {
        const QString name = session.area("preferences").text("appr_type").trimmed();
        m.body += name + ": " + mailValueText(value) + "\n\n\n";
    }
    m.body += first + ' ' + last + '\n' + organisation + '\n' + company.text("emailname").trimmed();

    for (int slot = 1; slot <= 3; ++slot) {
        const QString path = object.text("image" + std::to_string(slot)).trimmed();
        if (frame::fileExists(path))
            m.attachments << platform::os::resolveCaseInsensitive(path);
    }
    return m;
}

bool emailObject(store::Session &session)
{
    const platform::mail::Result handed = platform::mail::desktop().compose(objectMail(session));
    if (!handed.ok)
        shell::mailNotSent();
    return handed.ok;
}

} // namespace workspace::objects
