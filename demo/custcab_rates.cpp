/*
 * Types fixed/CustCabPriceVar.csv by the last description in custcab::tables() and writes it
 * through writeTables, which encrypts it only when that description says so.
 */
#include "demo/custcab_rates.h"

#include "demo/catalog_source.h"
#include "demo/csv.h"
#include "platform/db/tabledesc.h"
#include "quotes/custcab.h"

namespace demo {

void writeCustCabRates(const std::filesystem::path &sources, const std::filesystem::path &dir,
                       const db::Key &key)
{
    const std::filesystem::path file = sources / "fixed" / "CustCabPriceVar.csv";
    const db::TableDesc &desc = custcab::tables().back();
    writeTables(dir, {typeSourceTable(desc, "", readCsvFile(file), file.string())}, key);
}

} // namespace demo
