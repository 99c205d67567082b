#pragma once
// `image_rotate`: a JPEG, GIF or bitmap picture turned by 180 degrees and
// saved as PNG under the name "flipped.png" in the user's Documents folder.

#include <QString>

namespace images {

enum class Flipped { Done, NotAPicture, NotWritten };

// Reads `source` (a JPEG, GIF or bitmap, by its content), turns it by 180
// degrees and writes a PNG to `target` through a new file renamed over any
// old one, so a failure leaves an earlier file whole.
Flipped flipPicture(const QString &source, const QString &target);

// Where the routine writes: "flipped.png" in `documents`.
QString flippedPath(const QString &documents);

} // namespace images
