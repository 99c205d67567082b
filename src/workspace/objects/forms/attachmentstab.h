#pragma once
// The objects page's seventh tab, "Object Attachments" ("Item attachments"):
// the current object's documents.

namespace workspace::objects::forms {

// Puts the tab in place of the empty seventh page of the objects page.
void registerObjectAttachments();

} // namespace workspace::objects::forms
