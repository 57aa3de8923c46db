#pragma once

// The part pricing inputs: the arguments of TCatalog::fGetPartPrice for a catalog part in the
// current room, gathered the one way that the colouring of the catalog tree and the search
// list, the description line, the add check and, later, the part grid and the part price
// calculation all share, so that they agree on every price.
//
// Gathering runs in two steps. gatherRoomInputs reads what depends on the room and its style
// only (once per room, or once per paint of a list); gatherPartInputs adds what depends on the
// part the catalog's Cabinets stands on (its group, pricing formula and door counts).
//
//   pricecalc::RoomInputs room = pricecalc::gatherRoomInputs(*Catalog, *Quote);
//   if (Catalog->FindPart(name)) {
//       const pricecalc::PartInputs in = pricecalc::gatherPartInputs(*Catalog, room);
//       const double price = pricecalc::fGetPartPrice(*Catalog, in);
//   }

#include <string>

class TCatalog;
class TQuote;

namespace pricecalc {

// The style's and the room's rules that the catalog's cabinet test reads; the custom
// door flags those of the room's own custom doors (false without one).
struct CabinetRules
{
    bool InCabStyleMulDoors = false;
    bool InCabStyleCut4GlsDoors = false;
    bool InCabStyleAllowMINT = false;
    bool InCabStyleAllowHandicap = false;
    bool InCabStyleInset = false;
    bool InCabStyle5PCWidthRule = false;
    bool InRmParmsNineWidthRule = false;
    bool InCustUpDoorMitered = false;
    bool InCustLoDoorMitered = false;
    bool InCustUpDoorSlab = false;
    bool InCustLoDoorSlab = false;
    std::string InCabStyleDoorGrain;
    std::string InDFChoice;
    std::string InBompConst;
};

// What the room and its style decide, whatever the part.
struct RoomInputs
{
    // The room's price-column key and drawer-box code.
    std::string InStyle;
    std::string InDRAPriceCol;
    // The style's price type and accessory price type.
    std::string stylePriceType;
    std::string accPriceType;
    // The room's species key, else the style's price species, else its species column.
    std::string InSPCPriceCol;
    // The room's box key; the box construction of the room was found; its frameless
    // flag, upcharge and the catalog's box key of its price-column code.
    std::string roomCBXPriceCol;
    bool boxFound = false;
    bool boxFrameless = false;
    double boxUpcharge = 0;
    std::string boxCBXPriceCol;
    // What the cabinet test reads of style and room.
    CabinetRules rules;
    // The room's numbers; the species number after its fallback.
    int styleNo = 0;
    int boxConstNo = 0;
    int catalogNo = 0;
    int specieNo = 0;
    int custUpDoorNo = 0;
    int custLoDoorNo = 0;
    int custShallowDFNo = 0;
    int custDeepDFNo = 0;
    // The door and drawer-front keys, each the room's custom code when it has one.
    std::string InUpDoorPriceCol;
    std::string InLoDoorPriceCol;
    std::string InShallowDFPriceCol;
    std::string InDeepDFPriceCol;
    // Whether the style is custom-ordered (the colouring then ignores the auto-custom flags).
    bool styleCustomOrdered = false;
};

// The full argument list of fGetPartPrice for one part.
struct PartInputs
{
    std::string InStyle, InPriceType, InDRAPriceCol, InCBXPriceCol, InSPCPriceCol;
    // The part's formula as listed, also where a style without price columns clears it.
    std::string listedPriceType;
    std::string InUpDoorPriceCol, InLoDoorPriceCol, InShallowDFPriceCol, InDeepDFPriceCol;
    int InUpperDoor = 0, InLowerDoor = 0, InUpTallDoor = 0, InLoTallDoor = 0;
    int InShallowDF = 0, InDeepDF = 0, InOF = 0;
    int InStyleNo = 0, InCabBoxConst = 0, InCatalogNo = 0, InSpecieNo = 0;
    int InCustUpDoorNo = 0, InCustLoDoorNo = 0, InCustShallowDFNo = 0, InCustDeepDFNo = 0;
    CabinetRules rules;
    double InCBXUpcharge = 0;
};

// Reads the room inputs of the current room of `quote`. The catalog is positioned on the
// room's style, species, box construction and custom upper and lower doors first (without a
// message: a style or box construction the catalog lacks leaves boxFound false and the
// style's values as the table stands). Species fallback of a room without a species: the
// number of the species key (fGetChoiceNoFromSPCAbrrev) first, the style's own species
// abbreviation (pGetNewSPCInfo) second. Errors of the table layer pass to the caller.
RoomInputs gatherRoomInputs(TCatalog &catalog, TQuote &quote);

// The inputs of the part the catalog's Cabinets stands on in the room `room` describes: the
// box construction's upcharge and key for a part below group 100 in a priced style with its
// box construction found; the pricing formula and the room's numbers for a priced style, or
// for a part above group 99 when the style has an accessory price type ("EU" in front of the
// price type for a frameless box; "DODF" and "CBXD" only in a priced style); the part's door,
// drawer-front and filler counts.
PartInputs gatherPartInputs(TCatalog &catalog, const RoomInputs &room);

// The prices fGetPartPrice answers for a part without a price, and for a custom-priced one
// (accepted when adding, a list amount of 0).
inline constexpr double kNoPrice = -1;
inline constexpr double kCustomPriced = -2;

// fGetPartPrice of the current part with these inputs (-1: no price, -2: custom-priced);
// without the part's item upcharge when not `applyItemUpcharge` (parts priced by area apply
// it to their amount).
double fGetPartPrice(TCatalog &catalog, const PartInputs &in, bool applyItemUpcharge = true);
// fGetPartPrice of the current part with its inputs in the room `room` describes.
double fGetPartPrice(TCatalog &catalog, const RoomInputs &room);

} // namespace pricecalc
