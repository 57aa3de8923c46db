#pragma once

// The custom-dimension dialog without its widgets: the size limits of a part type, the texts
// of the dialog's labels, the fraction steps of its scroll bars and the item price of a size.
//
// A showing starts with start(): it reads the limits, positions the catalog on the current
// quote part and prices it in the room once (inputs, door and front rates, minimum, extra and
// upcharge do not change while the dealer scrolls); itemPrice() then only does the arithmetic
// of one size, so scrolling stays quick.

#include "pricecalc/part_inputs.h"

#include <optional>
#include <string>
#include <vector>

class TCatalog;
class TQuote;

namespace pricecalc {

// The custom-size limits of a part type (TCatalog::pGetCustLimits).
struct CustomLimits
{
    int MinWidth = 0, MaxWidth = 0, MinHeight = 0, MaxHeight = 0;
    int PriceFactor = 1; // 1: per square inch; else the square inches of one pricing unit
    int PriceMin = 0;
    int Increment = 32; // fraction steps per inch
    std::string OutDimens = "W x H";
};

// What the labels of the dialog read.
struct DimensionTexts
{
    std::string label1, label2;                 // what to enter, width and height
    std::string label3, label4, label5, label6; // unit words beside the bars
    std::string label12, label13, label14, label15;
    std::string label8, label9; // minimum and maximum
    std::string perSq;          // "per sq inch =>" / "per sq foot =>"
    bool perSqShown = true;     // hidden for fixed-price types
};

// The metal door and insert a metal part is priced and stored with.
struct MetalChoice
{
    std::string door;   // PartStyle
    std::string insert; // PartFinish
};

class DimensionModel
{
public:
    DimensionModel(TCatalog &catalog, TQuote &quote) : m_catalog(catalog), m_quote(quote) {}

    // Starts a showing for part type `partType` of the current quote part. False, with the
    // message to show in `refusal`, when the catalog sets no limits for the type.
    bool start(int partType, std::string &refusal);

    int partType() const { return m_type; }
    bool metric() const { return m_metric; }
    const CustomLimits &limits() const { return m_limits; }
    const DimensionTexts &texts() const { return m_texts; }

    // The highest step of a fraction bar (tenths 0-9 for metric types).
    int maxFractionStep() const;
    // The 32nds (or tenths) position of a fraction step, and the step of a stored position.
    int positionOfStep(int step) const;
    int stepOfPosition(int position) const;
    // The fraction text of a step ("" for step 0 and for a position the table lacks).
    std::string fractionText(int step) const;
    // The decimal of a fraction text of the table.
    double decimalOf(const std::string &fraction) const;

    // The part's price in the room as the dialog starts: -1 none, -2 custom-priced.
    double basePrice() const { return m_base; }
    // "$ " + the base price in the general format, "CUSTOM" for -2.
    std::string basePriceText() const;
    // "This part is not available in this style." when the base price is -1, else "".
    std::string baseNotice() const;

    // The metal door and insert the item price uses (metal-insert types and 1610).
    void setMetal(const MetalChoice &metal) { m_metal = metal; }
    const MetalChoice &metal() const { return m_metal; }

    // The item price of a size: the price, or nothing when the catalog's table marks the area
    // as out of its range (9999).
    std::optional<double> itemPrice(double width, double height) const;
    // "$ 12.50" (two decimals, halves to even), "N/A" for no price.
    static std::string priceText(const std::optional<double> &price);

private:
    TCatalog &m_catalog;
    TQuote &m_quote;
    int m_type = 0;
    bool m_metric = false;
    CustomLimits m_limits;
    DimensionTexts m_texts;
    MetalChoice m_metal;
    // Priced once per showing.
    double m_base = 0;  // without the item upcharge
    double m_fixed = 0; // the fixed price, upcharged once
    double m_rate = 0;  // DOSq, or DFSq for a part with drawer fronts
    double m_styleMinimum = 0;
    double m_extra = 0;
    double m_upcharge = 0;
    bool m_metalStyle = false;
    // The fraction texts and decimals of every step, read once.
    std::vector<std::string> m_fractions;
    std::vector<double> m_decimals;
};

} // namespace pricecalc
