#pragma once
// The window that shows the current object's pictures on its pages (the
// workspace window). A picture tool that changed a slot finds it among the
// parents of the control it was started from and has the boxes shown again;
// the tools stand below the workspace, so they know it only by this face.

#include <QWidget>

namespace workspace::forms {

class PicturesHost {
public:
    virtual ~PicturesHost() = default;
    // Every page's picture boxes, their missing-file notes and the over-size warnings.
    virtual void reapplyPictures() = 0;
    // Only the Objects page's: picture 1 as the information tab shows it.
    virtual void reapplyObjectPictures() = 0;

    // The host among `from` and its parents; nullptr when none shows them.
    static PicturesHost *of(QWidget *from)
    {
        for (QWidget *w = from; w; w = w->parentWidget())
            if (auto *host = dynamic_cast<PicturesHost *>(w))
                return host;
        return nullptr;
    }
};

} // namespace workspace::forms
