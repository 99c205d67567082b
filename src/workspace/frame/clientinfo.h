#pragma once
// The "Client Info" tab's routines: the map of the client's address and the
// printout of the client row.

#include "platform/report/listener.h"
#include "shell/helpers/web.h"
#include "store/session.h"

#include <QString>
#include <QUrl>

namespace workspace::frame {

// "<address1>, <city> <state> <zip>", each part trimmed.
QString clientAddressText(store::Session &session);

// The map service's search page for an address: `host` + "/maps" with the
// address as the one query value `q`. The address is percent-encoded (a blank
// becomes "+"), so "&", "#" and "+" in it stay part of the address. The host
// is "www.example.com" (https is meant) or comes with "http://" or
// "https://"; an empty host or any other scheme gives an invalid address.
QUrl mapUrl(const QString &host, const QString &address);

// `cmdMapAddress`: opens the map of the client's address in the browser.
// False, and nothing opens, while no map service is set.
bool mapClientAddress(store::Session &session, const QString &host = shell::helpers::mapHost());

// `Command3` "Print Customer Info": the layout `customer` over the client row,
// previewed, and printed on the printer the user picks from the preview.
// The workspace ships the layout; `layout` replaces it (tests).
void printCustomer(store::Session &session, platform::report::ListenerOptions options = {},
                   const QString &layout = {});
QString customerLayoutPath();

} // namespace workspace::frame
