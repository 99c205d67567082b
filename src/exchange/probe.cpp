#include "exchange/probe.h"

#include "common/messages.h"
#include "platform/dbf/table.h"
#include "store/places.h"

#include <QFileInfo>

namespace exchange {

Probe probeAppraisal(const QString &appraisalFolder)
{
    const QString path = store::tablePath(appraisalFolder, "object");
    if (!QFileInfo(path).isFile())
        return Probe::Missing;
    try {
        platform::dbf::Table::open(path, platform::dbf::OpenMode::Exclusive)->close();
    } catch (const platform::dbf::LockError &) {
        return Probe::InUse;
    } catch (const std::exception &) {
        // The lock was had; a damaged table is the copy's business, not the probe's.
    }
    return Probe::Free;
}

void appraisalIsOpen()
{
    common::stop("Appraisal is open", "This appraisal is open by another user and cannot be backed up at this time. \n"
                                      "Have the other user close the appraisal or try later.");
}

bool goAheadWithOthersOut(const QString &question)
{
    common::Message m;
    m.kind = common::Kind::Stop;
    m.title = "Warning";
    m.text = question;
    m.buttons = common::Buttons::YesNo;
    return common::messages().show(m) == common::Answer::Yes;
}

} // namespace exchange
