#pragma once
// The program settings (QSettings "Tavrell Software Inc" / "appraiser") the
// shell's small tools read. None of these addresses is built into the
// program: a setting left empty means the tool has nothing to open.
//
//   web/google, web/yahoo, web/bing   host of each search engine ("www.example.com",
//                                     or with "https://"); the search page and
//                                     query key are the program's ("/search?q=")
//   web/ebay                          host of the auction site's search ("/search/search.dll?query=")
//   maker/website                     the maker's web site (home page of the web
//                                     browser window, "Visit Tavrell Web Site")
//   maker/name, maker/location        shown in About under "Developed By:"
//   maker/facebook, maker/twitter,    the maker's pages on the social networks
//   maker/linkedin                    (About's "Follow Us" buttons)
//   support/email                     the support address (About's "Email:", the
//                                     logs' mail tooltips); read by the error handler
//   tables/refresh                    milliseconds a workstation may go on showing a
//                                     shared table as it was, on a network folder,
//                                     before it looks for other users' changes
//                                     (0 to 60000, default 1000; 0 looks at every row);
//                                     read once at start-up (applyTableSettings)
//
// Values are trimmed; an address that is not http or https is never opened.

#include <QString>

namespace shell::helpers {

// The trimmed value of a setting, empty when unset.
QString setting(const QString &key);

// Hands the table engine its settings (tables/refresh); a value that is not a
// whole number of milliseconds from 0 to 60000 leaves the engine's default.
void applyTableSettings();

} // namespace shell::helpers
