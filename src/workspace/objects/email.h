#pragma once
// The e-mail of one object: subject, text and pictures, handed to the user's
// mail program, where the user reviews and sends it (or not).

#include "platform/dbf/value.h"
#include "platform/mail/mail.h"
#include "store/session.h"

#include <QString>

namespace workspace::objects {

// "$" and the amount with two decimals, right-aligned in nine characters; an
// amount too wide for nine loses its decimals first (rounded), and one whose
// whole part does not fit is nine asterisks.
QString mailValueText(const platform::dbf::Decimal &amount);

// The message about the current object: the subject "Information from
// <first> <last>-<organisation>"; a block "<caption>: <text>" followed by
// two line feeds for each descriptive field and flex fields 1 to 4 that
// holds text; the primary valuation when it is not 0, named by the
// appraisal's valuation type (`preferences.appr_type`), followed by three
// line feeds; the signature.
// Pictures 1 to 3 are attached when their files exist.
platform::mail::Message objectMail(store::Session &session);

// `cmdEmail`: the message handed to the mail program. A hand-off that
// fails is reported ("Email not sent........") and false returned.
bool emailObject(store::Session &session);

} // namespace workspace::objects
