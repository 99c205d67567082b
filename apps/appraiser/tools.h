#pragma once
// Every tool and page of the appraiser, registered before the menus are
// built: the program calls this once at start, and the tests of the whole
// program call the same, so what a subsystem adds here is in both.

class QWidget;

namespace store {
class Session;
struct Places;
} // namespace store

namespace appraiser {

// `mainWindow`: the window the tools open their windows over.
void registerProgramTools(store::Session &session, const store::Places &places, QWidget *mainWindow);

} // namespace appraiser
