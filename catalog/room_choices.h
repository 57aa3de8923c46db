#pragma once

// The ten current choices of a room that every compatibility rule receives, by the number of
// the choice in its table (0: the room has none).

namespace catalog {

struct RoomChoices
{
    int style, box, upperDoor, drawerFront, species, catalog, custUpDoor, custLoDoor, custShallowDF,
        custDeepDF;
};

} // namespace catalog
