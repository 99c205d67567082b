#pragma once
// Paints pages in their order while the pictures of the pages behind them are
// read and scaled on worker threads. A page's pictures start decoding the
// moment it is added, and the page is painted only when the pages held in
// front of the painter reach a bound: the workers always have the next pages'
// pictures to decode, the painter rarely waits for one, and the pixels held
// stay bounded however many pictures a report has.

#include "platform/report/document.h"
#include "platform/report/pictures.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace platform::report {

class DecodeAhead {
public:
    struct Limits {
        // Pages added and not painted yet.
        int pages = 24;
        // Pixels of pictures requested and not painted yet; a page whose
        // pictures alone are larger is still painted, once its turn comes.
        int64_t bytes = int64_t(160) << 20;
    };
    using Paint = std::function<void(const Page &page)>;

    // `paint` draws one page on the output; its pictures come from `pictures`
    // at `pictureDpi`, where they wait decoded.
    DecodeAhead(PictureCache &pictures, double pictureDpi, Paint paint, Limits limits);
    DecodeAhead(PictureCache &pictures, double pictureDpi, Paint paint)
        : DecodeAhead(pictures, pictureDpi, std::move(paint), Limits{})
    {
    }
    // Pages not painted are dropped with the decodes started for them.
    ~DecodeAhead();
    DecodeAhead(const DecodeAhead &) = delete;
    DecodeAhead &operator=(const DecodeAhead &) = delete;

    // Starts decoding the page's pictures, then paints the oldest pages while
    // more are held than the limits allow.
    void add(Page page);
    // Paints every page still held.
    void finish();

    // Pages added and not painted yet.
    int held() const { return int(held_.size()); }

private:
    struct Held {
        Page page;
        std::vector<PictureCache::Request> pictures;
    };
    void paintOldest();

    PictureCache &pictures_;
    double dpi_;
    Paint paint_;
    Limits limits_;
    std::deque<Held> held_;
};

} // namespace platform::report
