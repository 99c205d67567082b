#pragma once
// Paints laid-out pages on any device: the PDF writer, a printer, the preview.

#include "platform/report/document.h"
#include "platform/report/pictures.h"

#include <functional>

class QPainter;

namespace platform::report {

// Paints `page` with the painter's coordinates in layout units: the caller
// scales the painter for its device first. Pictures come from `pictures` at
// `pictureDpi`, so the passes and the preview share one scaled copy.
void paintPage(QPainter &painter, const Page &page, PictureCache &pictures, double pictureDpi);

// The same with the pictures from `picture`, which is asked for each of them
// in the order pictureRequests lists them: a page painted away from the
// cache's thread takes pictures decoded for it there.
using PictureSource = std::function<QImage(const PictureCache::Request &request)>;
void paintPage(QPainter &painter, const Page &page, const PictureSource &picture, double pictureDpi);

// The pictures paintPage will ask `pictures` for on `page`, to be decoded ahead.
std::vector<PictureCache::Request> pictureRequests(const Page &page, double pictureDpi);

} // namespace platform::report
