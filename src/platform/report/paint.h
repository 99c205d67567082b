#pragma once
// Paints laid-out pages on any device: the PDF writer, a printer, the preview.

#include "platform/report/document.h"
#include "platform/report/pictures.h"

class QPainter;

namespace platform::report {

// Paints `page` with the painter's coordinates in layout units: the caller
// scales the painter for its device first. Pictures come from `pictures` at
// `pictureDpi`, so the passes and the preview share one scaled copy.
void paintPage(QPainter &painter, const Page &page, PictureCache &pictures, double pictureDpi);

// Decodes the pictures of `pages` ahead, several at a time, for paintPage.
void prefetchPictures(const std::vector<Page> &pages, PictureCache &pictures, double pictureDpi);
// The same, left running while the caller goes on (PictureCache::prefetchAsync).
std::shared_ptr<PictureCache::Batch> prefetchPicturesAsync(const std::vector<Page> &pages, PictureCache &pictures,
                                                           double pictureDpi);

} // namespace platform::report
