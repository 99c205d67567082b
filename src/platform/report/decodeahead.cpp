#include "platform/report/decodeahead.h"

#include "platform/report/paint.h"

namespace platform::report {

DecodeAhead::DecodeAhead(PictureCache &pictures, double pictureDpi, Paint paint, Limits limits)
    : pictures_(pictures), dpi_(pictureDpi), paint_(std::move(paint)), limits_(limits)
{
}

DecodeAhead::~DecodeAhead()
{
    for (const Held &h : held_)
        for (const PictureCache::Request &r : h.pictures)
            pictures_.release(r);
}

void DecodeAhead::add(Page page)
{
    Held h;
    h.pictures = pictureRequests(page, dpi_);
    for (const PictureCache::Request &r : h.pictures)
        pictures_.request(r);
    h.page = std::move(page);
    held_.push_back(std::move(h));
    while (!held_.empty()
           && (held() > limits_.pages || (held() > 1 && pictures_.pendingBytes() > limits_.bytes)))
        paintOldest();
}

void DecodeAhead::finish()
{
    while (!held_.empty())
        paintOldest();
}

void DecodeAhead::paintOldest()
{
    // Taken off first: a page whose painting fails is not painted again.
    Held h = std::move(held_.front());
    held_.pop_front();
    // Whatever the painting did not take (it failed, or drew the page
    // without them) is not left waiting.
    struct Release {
        PictureCache &pictures;
        const std::vector<PictureCache::Request> &requests;
        ~Release()
        {
            for (const PictureCache::Request &r : requests)
                pictures.release(r);
        }
    } release{pictures_, h.pictures};
    paint_(h.page);
}

} // namespace platform::report
