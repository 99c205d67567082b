#pragma once
// The layout download: the zip of report layouts for the running program's
// version, fetched from the report server and unpacked over the data
// folder's `reports` folder. No server, account or password is built in:
// they are settings of the installation, and a password is never shown or
// logged. The zip is taken only whole and only when every entry is a plain
// layout file name holding a layout; otherwise nothing is replaced.

#include "store/session.h"

#include <QString>

namespace reports {

// Where the zips are: `reports/updateurl` (an https:, ftps: or file: address
// of the folder), with `reports/updateuser` and `reports/updatepassword` for
// an account.
struct DownloadSource {
    QString folderUrl;
    QString user;
    QString password;
};
DownloadSource downloadSource();

// The update file's name: the program's version text and ".zip".
QString updateFileName(const QString &version);

enum class Downloaded { NoConnection, NoUpdate, Refused, Installed };

// `ftp_reports`: the messages of each step through the messages service.
Downloaded ftp_reports(store::Session &session, const DownloadSource &source, const QString &version);

} // namespace reports
