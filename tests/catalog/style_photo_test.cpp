// Door-style photos that claim a huge size: refused from the frame header, before the decoder
// allocates anything for the picture.

#include "catalog/style_photo.h"

#include <gtest/gtest.h>

#include <jpeglib.h>
#include <sys/resource.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A 16 x 16 grey progressive JPEG encoded by libjpeg.
std::string progressiveJpeg()
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char *out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = 16;
    info.image_height = 16;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(16 * 3, 0x80);
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<char *>(out), size);
    std::free(out);
    return bytes;
}

// The picture with the sizes of its progressive frame header (SOF2) replaced.
std::string claimingSize(std::string jpeg, unsigned width, unsigned height)
{
    const size_t sof = jpeg.find("\xFF\xC2");
    EXPECT_NE(sof, std::string::npos);
    // marker (2), length (2), precision (1), then height and width, big-endian
    jpeg[sof + 5] = char(height >> 8);
    jpeg[sof + 6] = char(height & 0xFF);
    jpeg[sof + 7] = char(width >> 8);
    jpeg[sof + 8] = char(width & 0xFF);
    return jpeg;
}

long peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(StylePhotoTest, AHugeClaimedSizeIsRefusedBeforeDecoding)
{
    const std::string small = progressiveJpeg();
    const QImage image = catalog::decodeStylePhoto(small);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 16);
    EXPECT_EQ(image.height(), 16);

    // 20000 x 20000 would be 1.2 GB of coefficients; the sides above the 8192 limit and the
    // pixel count above 16 Mi (4100 x 4100 is 16.8 M) are each refused.
    const std::pair<unsigned, unsigned> claims[] = {
        {20000, 20000}, {20000, 16}, {16, 9000}, {4100, 4100}};
    const long before = peakResidentKiB();
    for (const auto &[width, height] : claims) {
        const std::string bytes = claimingSize(small, width, height);
        ASSERT_LT(bytes.size(), 1024u);
        EXPECT_TRUE(catalog::decodeStylePhoto(bytes).isNull()) << width << " x " << height;
    }
    EXPECT_LT(peakResidentKiB() - before, 32 * 1024) << "KiB of peak memory taken by refusals";
}

} // namespace
