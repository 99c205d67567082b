#pragma once
// The "Addendums" sub-pages that build and order what the report prints
// after the objects: "Glossary" (`pgGlossary`), "Artist/Maker Bio"
// (`pgMakerBio`), "Bibliography" (`pgBibliography`) and "Addendum Order"
// (`pgAddendumOrder`). The five search switches are the session's, so a box
// ticked on one build page shows ticked on the other.

namespace workspace::reportpages::forms {

void registerAddendumBuildPages();

} // namespace workspace::reportpages::forms
