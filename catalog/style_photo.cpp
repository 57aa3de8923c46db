#include "catalog/style_photo.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace catalog {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back
// into decode(), whose frame holds no object with a destructor.
struct ErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void onError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(info->err)->jump, 1);
}

// Warnings (level -1) are counted, not printed; trace messages are ignored.
void onMessage(j_common_ptr info, int level)
{
    if (level < 0)
        ++info->err->num_warnings;
}

struct Decoder
{
    jpeg_decompress_struct info;
    ErrorManager error;
    unsigned char *pixels = nullptr; // malloc'ed RGB rows, owned by the caller of decode
    int width = 0;
    int height = 0;
};

bool decode(Decoder &d, const unsigned char *data, unsigned long size)
{
    d.info.err = jpeg_std_error(&d.error.base);
    d.error.base.error_exit = onError;
    d.error.base.emit_message = onMessage;
    if (setjmp(d.error.jump))
        return false;
    jpeg_create_decompress(&d.info);
    jpeg_mem_src(&d.info, data, size);
    if (jpeg_read_header(&d.info, TRUE) != JPEG_HEADER_OK)
        return false;
    // The size is judged from the frame header, before anything is decoded: starting the
    // decoder already allocates buffers for the whole picture (all of its coefficients when
    // it is progressive), so a few hundred bytes claiming a huge size would cost gigabytes.
    const long long w = d.info.image_width, h = d.info.image_height;
    if (w < 1 || h < 1 || w > kMaxStylePhotoSide || h > kMaxStylePhotoSide ||
        w * h > kMaxStylePhotoPixels)
        return false;
    d.info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d.info);
    if (d.info.output_components != 3 || d.info.output_width != w || d.info.output_height != h)
        return false;
    d.pixels = static_cast<unsigned char *>(std::malloc(size_t(w * h * 3)));
    if (!d.pixels)
        return false;
    while (d.info.output_scanline < d.info.output_height) {
        JSAMPROW row = d.pixels + size_t(d.info.output_scanline) * size_t(w) * 3;
        jpeg_read_scanlines(&d.info, &row, 1);
    }
    jpeg_finish_decompress(&d.info);
    // A damaged picture decodes with warnings (missing data shows grey): not shown either.
    if (d.error.base.num_warnings > 0)
        return false;
    d.width = int(w);
    d.height = int(h);
    return true;
}

} // namespace

QImage decodeStylePhoto(std::string_view jpeg)
{
    if (jpeg.empty() || jpeg.size() > kMaxStylePhotoBytes)
        return QImage();
    Decoder d;
    std::memset(&d.info, 0, sizeof d.info);
    const bool ok = decode(d, reinterpret_cast<const unsigned char *>(jpeg.data()),
                           static_cast<unsigned long>(jpeg.size()));
    jpeg_destroy_decompress(&d.info);
    QImage image;
    if (ok)
        image = QImage(d.pixels, d.width, d.height, d.width * 3, QImage::Format_RGB888).copy();
    std::free(d.pixels);
    return image;
}

} // namespace catalog
