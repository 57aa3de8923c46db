#pragma once

// Door-style photos: the JPEG bytes that TCatalog::fGetStyleImage returns, decoded into an
// image the main window can show. A photo that cannot be shown is reported as a null image,
// and the window then hides the photo; decoding never crashes on bad data.

#include <QImage>

#include <string_view>

namespace catalog {

// The largest photo decoded: bigger data or pictures are refused as not showable.
inline constexpr std::size_t kMaxStylePhotoBytes = 16u << 20;
inline constexpr int kMaxStylePhotoSide = 8192;
inline constexpr long long kMaxStylePhotoPixels = 16ll << 20;

// Decodes `jpeg` (libjpeg) into an RGB image. Returns a null QImage for empty bytes, bytes that
// are not a complete, undamaged JPEG picture libjpeg can convert to RGB (a decoding warning
// counts as damage), or a picture beyond the limits above. The limits are checked on the sizes
// the frame header claims, before any decoding, so a refused picture costs no memory.
QImage decodeStylePhoto(std::string_view jpeg);

} // namespace catalog
