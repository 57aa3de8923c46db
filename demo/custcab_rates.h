#pragma once

// The sample rates of the custom-cabinet module (CustCabPriceVar, "fixed/CustCabPriceVar.csv"
// of the catalog sources): per square inch by component, for the species CHR, MAP and OAK and
// the box constructions F and V.

#include "platform/db/key.h"

#include <filesystem>

namespace demo {

// Writes CustCabPriceVar from the catalog sources `sources` into the pricing folder `dir`,
// encrypted with `key`, replacing a table that is there. Errors of reading the file and
// db::Error pass to the caller.
void writeCustCabRates(const std::filesystem::path &sources, const std::filesystem::path &dir,
                       const db::Key &key);

} // namespace demo
