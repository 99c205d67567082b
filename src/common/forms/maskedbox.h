#pragma once
// A box with an input mask ("(xxx) xxx-xxxx") takes typing only in the
// places its mask leaves open. A click past what has been typed puts the
// cursor in the first open place still empty, so typing goes in at once
// instead of being refused at the end of the mask.

class QLineEdit;

namespace common::forms {

// The first position of the mask that is open for typing and still holds
// the mask's blank; -1 when every open place is filled or there is no mask.
int firstEmptyMaskPosition(const QLineEdit *box);

// Lets clicks in `box` land as said above. Call it once the mask is set.
void keepClicksInMask(QLineEdit *box);

} // namespace common::forms
