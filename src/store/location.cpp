#include "store/location.h"

#include "common/errors.h"
#include "common/messages.h"
#include "platform/os/files.h"
#include "store/schema.h"

#include <QDir>
#include <QFileInfo>

namespace store {

QString getcommonappdatafolder(const Places &places)
{
    return joinPath(joinPath(joinPath(places.documents, "Tavrell Software Inc"), "appraiser"), QString());
}

void choosedatafolder(Session &session, const Places &places)
{
    session.setVar("_picturesfolder", places.pictures);
    const QString config = platform::os::resolveCaseInsensitive(places.networkConfig);
    if (!QFileInfo::exists(config)) {
        session.setVar("_datatop", places.documents);
        session.setDatafolder(getcommonappdatafolder(places));
        return;
    }
    QString location;
    {
        auto network = platform::dbf::Table::open(config, platform::dbf::OpenMode::Exclusive);
        if (network->recordCount() > 0)
            location = network->value(1, "location").toString().trimmed();
    }
    if (location.isEmpty()) {
        common::status("No network location specified for appraisals.... Use Set Network Location to setup...", 5000);
        throw common::ShutdownRequested("no network location");
    }
    const QString folder = platform::os::resolveCaseInsensitive(location);
    if (!QFileInfo(folder).isDir()) {
        common::status("Cannot find the appraisal folder, Use Set Network Location to setup...", 5000);
        throw common::ShutdownRequested("network location missing");
    }
    session.setDatafolder(folder);
}

} // namespace store
