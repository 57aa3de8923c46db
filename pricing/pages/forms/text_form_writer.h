#pragma once

// The text quote form's writer: the lines of the current quote as the "Forms" page lists them
// (heading, each room with its parameters, parts, mods, pulls, add-ons and summaries, then the
// job summary), with the room and job values of pricing::textform. Widget-free; the page puts
// the lines into QotForm and prints them.
//
//   pricing::textform::FormOptions options;
//   options.kind = pricing::textform::DetailedQuote;
//   const pricing::textform::FormResult form =
//       pricing::textform::writeForm(*Catalog, *Quote, options);
//
// Warnings and errors go through ui::prompts(); errors of the table layer pass to the caller.

#include "pricing/pages/forms/text_form.h"

#include <string>
#include <vector>

class TCatalog;
class TQuote;

namespace pricing::textform {

struct FormOptions
{
    QFType kind = DetailedQuote;
    std::string programVersion, priceVersion;
    // Today in the short date format, and the time the order form prints.
    std::string date, time;
    // The print options' "Show Customer Mult." box.
    bool showCustMult = true;
    // The order form's heading: the maker's name and fax number.
    std::string makerName, makerFax;
    // The across-all-styles form: the names of the styles each room is priced in.
    std::vector<std::string> acrossStyles;
};

struct FormResult
{
    std::vector<FormLine> lines;
    // The kind written (a transmitted order is written as the order form).
    QFType kind = DetailedQuote;
    bool transmit = false;
    // Every room was written (no room stopped the form).
    bool complete = false;
    // At least one room had parts.
    bool hasParts = false;
    // A part or mod that is not available or missing from the catalog, or a side not chosen:
    // the form must not be printed or transmitted as it stands.
    bool problems = false;
    Values job;
};

// Writes the form of the current quote, room by room in RoomId order; the quote's rooms and
// the catalog's current rows move, add-on filters are cleared afterwards.
FormResult writeForm(TCatalog &catalog, TQuote &quote, const FormOptions &options);

// A style of the catalog.
struct CatalogStyle
{
    int number = 0;
    std::string name;
};
// The catalog's enabled styles in its style order.
std::vector<CatalogStyle> enabledStyles(TCatalog &catalog);

// The caption of a summary line and its amount, the amount ending under the price column.
std::string summaryLine(const std::string &caption, const std::string &value);

} // namespace pricing::textform
