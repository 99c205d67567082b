#pragma once
// Stand-ins for the desktop: an opener that records the addresses the
// program hands to the browser, a mail program that records messages, and
// the program settings set for one test and put back after it.

#include "platform/mail/mail.h"
#include "shell/helpers/web.h"

#include <QSettings>
#include <QUrl>

#include <map>
#include <vector>

namespace testsupport {

class RecordingOpener {
public:
    RecordingOpener()
        : old_(shell::helpers::setUrlOpener([this](const QUrl &url) {
              opened.push_back(url.toEncoded());
              return succeed;
          }))
    {
    }
    ~RecordingOpener() { shell::helpers::setUrlOpener(old_); }
    std::vector<QByteArray> opened;
    bool succeed = true;

private:
    shell::helpers::UrlOpener old_;
};

class RecordingMail : public platform::mail::Desktop {
public:
    RecordingMail() : old_(platform::mail::setDesktop(this)) {}
    ~RecordingMail() override { platform::mail::setDesktop(old_); }
    std::vector<platform::mail::Message> messages;
    bool succeed = true;
    platform::mail::Result openLink(const QUrl &) override { return {succeed, {}}; }
    platform::mail::Result compose(const platform::mail::Message &message) override
    {
        messages.push_back(message);
        return {succeed, succeed ? QString() : QStringLiteral("cancelled")};
    }
    bool available() const override { return true; }

private:
    platform::mail::Desktop *old_;
};

// Program settings for the length of a test; every key it set is removed after.
class Settings {
public:
    ~Settings()
    {
        QSettings s(QStringLiteral("Tavrell Software Inc"), QStringLiteral("appraiser"));
        for (const auto &[key, value] : set_)
            s.remove(key);
    }
    void set(const QString &key, const QString &value)
    {
        QSettings(QStringLiteral("Tavrell Software Inc"), QStringLiteral("appraiser")).setValue(key, value);
        set_[key] = value;
    }

private:
    std::map<QString, QString> set_;
};

} // namespace testsupport
