#include "datafolder.h"

#include "store/firstrun.h"
#include "store/location.h"

#include <QDir>
#include <QFile>

namespace testsupport {

ScratchHome::ScratchHome()
{
    QDir().mkpath(dir_.path() + "/Documents");
    QDir().mkpath(dir_.path() + "/Pictures");
    places.documents = dir_.path() + "/Documents";
    places.pictures = dir_.path() + "/Pictures";
    places.networkConfig = dir_.path() + "/etc/Tavrell Configuration/network.dbf";
    places.installation = QStringLiteral(TAVRELL_INSTALL_DIR);
    previous_ = common::setMessages(&messages);
}

ScratchHome::~ScratchHome()
{
    session.closeAll();
    common::setMessages(previous_);
}

QString ScratchHome::path(const QString &relative) const
{
    return relative.isEmpty() ? dir_.path() : dir_.path() + '/' + relative;
}

void ScratchHome::firstRun()
{
    store::choosedatafolder(session, places);
    store::atest(session, places);
}

QString ScratchHome::data(const QString &relative) const
{
    return session.datafolder() + relative;
}

QStringList texts(const common::RecordingMessages &m)
{
    QStringList out;
    for (const common::Message &msg : m.shown())
        out << msg.text;
    return out;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace testsupport
