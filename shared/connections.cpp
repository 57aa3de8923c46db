/*
 * Defines the module's fixed connection table and the global instance pointer. The constructor
 * copies each definition into a Connection that starts remote. The edition switch then rewrites
 * only the repointed ones, and connection() looks them up by name.
 */
#include "shared/connections.h"

#include <stdexcept>

// Starts null; nothing in this file assigns it.
TDMConnections *DMConnections = nullptr;

namespace {

// One row of the fixed table. local allows the local server as well, and repointed marks a
// connection the edition switch rewrites.
struct ConnectionDef
{
    const char *name;
    const char *alias;
    bool local;
    bool repointed;
};

// The connections of the module: every one may use the remote server; the three quote-side ones
// also the local one, and they keep their alias in every edition, as does WIPTLocal.
constexpr ConnectionDef kConnections[] = {
    {"OrdersConn", "Orders", false, true},
    {"InventoryConn", "Inventory", false, true},
    {"PurchasesConn", "Purchases", false, true},
    {"BOMPConn", "BOMP", false, true},
    {"OEPricingConn", "OEPricing", false, true},
    {"MainPricingConn", "MainPricing", false, true},
    {"BOMILocalConn", "BOMILocal", false, true},
    {"AAQDConn", "AAQD", false, true},
    {"ArchiveConn", "Archive", false, true},
    {"BackHaulConn", "BackHaul", false, true},
    {"BOMPMainConn", "BOMPMain", false, true},
    {"ControlConn", "Control", false, true},
    {"CustomerConn", "Customer", false, true},
    {"ITAssetsConn", "ITAssets", false, true},
    {"QDCEMailConn", "QDCEMail", false, true},
    {"QDCFTPConn", "QDCFTP", false, true},
    {"QuickShipConn", "QuickShip", false, true},
    {"WOTrackConn", "WOTrack", false, true},
    {"BOMILocal1WeekConn", "BOMILocal1Week", false, true},
    {"BOMILocalBomiOnlyConn", "BOMILocalBomiOnly", false, true},
    {"QdPricingConn", "QdPricing", true, false},
    {"QdEMailConn", "QdEMail", true, false},
    {"QdQuotesConn", "QdQuotes", true, false},
    {"CustCabConn", "CustomCabinet", false, true},
    {"EmployeeConn", "Employee", false, true},
    {"WIPTLocalConn", "WIPTLocal", false, false},
    {"BOMILocalOIFTPOnlyConn", "BOMILocalOIFTPOnly", false, true},
};

} // namespace

TDMConnections::TDMConnections()
{
    // Table order is kept, and every connection starts with remote set, whatever its local flag.
    for (const ConnectionDef &d : kConnections)
        m_connections.push_back({d.name, d.alias, true, d.local, d.repointed});
}

void TDMConnections::pSetConnectionsForLocal(const std::string &InValue)
{
    for (Connection &c : m_connections) {
        // The three quote-side connections and WIPTLocalConn are skipped, so they keep their own
        // alias.
        if (!c.repointed)
            continue;
        // For example, InValue "OE" gives "OEPricing". A second call overwrites the alias rather
        // than appending to it.
        c.alias = InValue + "Pricing";
        c.remote = false;
        c.local = true;
    }
}

void TDMConnections::pOpenConnections()
{
    // Only the flag changes; no connection is opened or closed here.
    m_connected = true;
}
void TDMConnections::pCloseConnections()
{
    m_connected = false;
}

const TDMConnections::Connection &TDMConnections::connection(std::string_view name) const
{
    // Linear search, with the exact, case-sensitive name; the first match wins.
    for (const Connection &c : m_connections)
        if (c.name == name)
            return c;
    throw std::out_of_range("no connection " + std::string(name));
}
