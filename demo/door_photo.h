#pragma once

// Door-style photos for the sample catalog: a small picture of a cabinet door drawn in the
// style's wood colour and panel shape, stored as a real JPEG picture (libjpeg) in the style
// photo table.

#include <string>
#include <string_view>
#include <vector>

namespace demo {

enum class DoorPanel { Raised, Shaker, Slab, Glass };

struct DoorPhoto
{
    int width = 120;
    int height = 160;
    unsigned rgb = 0xC8A165; // the wood or paint colour
    DoorPanel panel = DoorPanel::Shaker;
};

// Reads the source text of a photo cell: "jpeg:<width>x<height>:<RRGGBB>:<raised|shaker|slab|
// glass>", for example "jpeg:120x160:C8A165:raised". Sizes run from 8 to 1024. Throws
// std::invalid_argument with the text for anything else.
DoorPhoto parseDoorPhoto(std::string_view text);

// Draws the door and encodes it as a baseline JPEG (quality 85). Throws std::runtime_error when
// the encoder fails.
std::vector<unsigned char> encodeDoorPhoto(const DoorPhoto &photo);

} // namespace demo
