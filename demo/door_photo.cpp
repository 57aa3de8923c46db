/*
 * Turns a "jpeg:WxH:RRGGBB:panel" description into a drawn door picture and JPEG bytes.
 * parseDoorPhoto checks and splits the text into a DoorPhoto. encodeDoorPhoto colours every pixel
 * with pixel, which shades the wood tone for edge, frame, grain and panel style, into an RGB
 * buffer. compress then encodes that buffer in memory with libjpeg, whose errors are caught by a
 * long jump back into compress.
 */
#include "demo/door_photo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>

namespace demo {

namespace {

// The string is refused if it is empty, if anything is left after the digits, or if the value
// overflows an int.
int parseInt(std::string_view s, int base)
{
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty())
        throw std::invalid_argument("not a number");
    return v;
}

struct Rgb
{
    double r, g, b;
};

Rgb shade(Rgb c, double f)
{
    // Each channel is clamped to 0..255, so brightening factors such as 1.15 cannot overflow a
    // byte.
    return {std::clamp(c.r * f, 0.0, 255.0), std::clamp(c.g * f, 0.0, 255.0),
            std::clamp(c.b * f, 0.0, 255.0)};
}

// The colour of one pixel: frame, panel and grain by the door's shape.
Rgb pixel(const DoorPhoto &s, int x, int y)
{
    // Bits 16-23 hold red, 8-15 green and 0-7 blue.
    const Rgb wood{double((s.rgb >> 16) & 0xff), double((s.rgb >> 8) & 0xff), double(s.rgb & 0xff)};
    // The grain factor stays within 0.94..1.06 and runs in wavy vertical stripes.
    const double grain = 1.0 + 0.06 * std::sin(x * 0.9 + std::sin(y * 0.05) * 3.0);
    Rgb c = shade(wood, grain);
    // The frame is a sixth of the width but at least 2: 96 gives 16, while 8 gives 2 because 8/6
    // is 1.
    const int frame = std::max(2, s.width / 6);
    const bool inPanel = x >= frame && x < s.width - frame && y >= frame && y < s.height - frame;
    // The outermost one-pixel ring is drawn darker, before any panel style applies.
    if (x < 1 || y < 1 || x >= s.width - 1 || y >= s.height - 1)
        return shade(wood, 0.55); // the door's edge
    if (!inPanel || s.panel == DoorPanel::Slab)
        return c;
    const int dx = std::min(x - frame, s.width - frame - 1 - x);
    const int dy = std::min(y - frame, s.height - frame - 1 - y);
    // d is the distance in pixels from the panel's nearest border, so d < 2 is a two-pixel
    // outline.
    const int d = std::min(dx, dy);
    switch (s.panel) {
    case DoorPanel::Shaker:
        return d < 2 ? shade(wood, 0.7) : shade(c, 0.92);
    case DoorPanel::Raised:
        // The bevel is frame/2 wide (8 for a width of 96). dx < dy picks a left or right bevel,
        // lighter on the left half; otherwise it is a top or bottom bevel, lighter at the top.
        if (d < frame / 2) // the bevel, lit from the top left
            return shade(c, (dx < dy ? (x - frame < s.width / 2 ? 1.15 : 0.8)
                                     : (y - frame < s.height / 2 ? 1.1 : 0.75)));
        return c;
    case DoorPanel::Glass: {
        if (d < 2)
            return shade(wood, 0.7);
        // Each bar is three pixels wide, centred: for a width of 96, x is 47, 48 or 49.
        const bool mullion = std::abs(x - s.width / 2) < 2 || std::abs(y - s.height / 2) < 2;
        if (mullion)
            return c;
        // The glass gets a fixed blue-grey tint that brightens from 0.85 toward 1.0 toward the
        // bottom right.
        const double sheen = 0.85 + 0.15 * double(x + y) / double(s.width + s.height);
        return shade(Rgb{170, 200, 215}, sheen);
    }
    case DoorPanel::Slab:
        break;
    }
    return c;
}

// base must stay the first member, because onError casts libjpeg's error pointer back to
// ErrorManager.
struct ErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// This replaces libjpeg's default exit on error: it jumps back to the setjmp in compress, which
// destroys the compressor and returns false.
void onError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(cinfo->err)->jump, 1);
}

// The libjpeg part on plain data only, since the library reports errors by a long jump.
bool compress(const unsigned char *rgb, int width, int height, unsigned char **buffer,
              unsigned long *size)
{
    jpeg_compress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = onError;
    // setjmp returns non-zero only when it is reached again through onError.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    // libjpeg allocates *buffer itself and sets *size when compression finishes; the caller must
    // free the buffer.
    jpeg_mem_dest(&cinfo, buffer, size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 85, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // Row y starts at byte y * width * 3 of the packed RGB buffer.
        JSAMPROW row = const_cast<JSAMPROW>(&rgb[size_t(cinfo.next_scanline) * width * 3]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

DoorPhoto parseDoorPhoto(std::string_view text)
{
    const auto bad = [&] {
        return std::invalid_argument("not a door photo: \"" + std::string(text) + "\"");
    };
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Splitting at every ':' and at the end yields empty parts for empty pieces, so "jpeg::x:y"
    // gives four parts and then fails on the size.
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == ':') {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    // "jpeg:96x128:<hex>:shaker" passes with width 96 and height 128; any part count other than
    // four is refused.
    if (parts.size() != 4 || parts[0] != "jpeg")
        throw bad();
    DoorPhoto s;
    try {
        const size_t x = parts[1].find('x');
        if (x == std::string_view::npos)
            throw bad();
        s.width = parseInt(parts[1].substr(0, x), 10);
        s.height = parseInt(parts[1].substr(x + 1), 10);
        // The colour must be exactly six hex digits.
        if (parts[2].size() != 6)
            throw bad();
        s.rgb = unsigned(parseInt(parts[2], 16));
    } catch (const std::invalid_argument &) {
        throw bad();
    }
    // Both sides must be 8..1024, which keeps the RGB buffer at most 3 MiB.
    if (s.width < 8 || s.height < 8 || s.width > 1024 || s.height > 1024)
        throw bad();
    if (parts[3] == "raised")
        s.panel = DoorPanel::Raised;
    else if (parts[3] == "shaker")
        s.panel = DoorPanel::Shaker;
    else if (parts[3] == "slab")
        s.panel = DoorPanel::Slab;
    else if (parts[3] == "glass")
        s.panel = DoorPanel::Glass;
    else
        throw bad();
    return s;
}

std::vector<unsigned char> encodeDoorPhoto(const DoorPhoto &photo)
{
    std::vector<unsigned char> rgb(size_t(photo.width) * photo.height * 3);
    for (int y = 0; y < photo.height; ++y)
        for (int x = 0; x < photo.width; ++x) {
            const Rgb c = pixel(photo, x, y);
            unsigned char *p = &rgb[(size_t(y) * photo.width + x) * 3];
            p[0] = static_cast<unsigned char>(std::lround(c.r));
            p[1] = static_cast<unsigned char>(std::lround(c.g));
            p[2] = static_cast<unsigned char>(std::lround(c.b));
        }

    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    const bool ok = compress(rgb.data(), photo.width, photo.height, &buffer, &size);
    std::vector<unsigned char> out;
    if (ok)
        out.assign(buffer, buffer + size);
    // The buffer is freed on both paths; it may still be null if compression failed early.
    std::free(buffer);
    if (!ok)
        throw std::runtime_error("the JPEG encoder failed");
    return out;
}

} // namespace demo
