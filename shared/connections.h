#pragma once

// TDMConnections: the database connections by alias. Each connection names an alias (resolved
// to a directory through "Ads.ini") and the server types it may use. The edition switch points
// every back-office connection at the edition's pricing database on the local server; the
// catalog's datasets reach their tables through them.

#include <string>
#include <string_view>
#include <vector>

class TDMConnections
{
public:
    struct Connection
    {
        std::string name;  // "OEPricingConn"
        std::string alias; // "OEPricing", or the edition's pricing alias after the switch
        bool remote = true;
        bool local = false;
        bool repointed = true; // follows the edition switch
    };

    TDMConnections();

    // The edition switch: every repointed connection gets the alias InValue + "Pricing" and
    // the local server only. Opens nothing.
    void pSetConnectionsForLocal(const std::string &InValue);
    // Connecting happens when a dataset first opens; these only mark the repointed
    // connections connected or not.
    void pOpenConnections();
    void pCloseConnections();
    bool connected() const { return m_connected; }

    // The connection by name; raises std::out_of_range for an unknown name.
    const Connection &connection(std::string_view name) const;
    const std::vector<Connection> &connections() const { return m_connections; }

private:
    std::vector<Connection> m_connections;
    bool m_connected = false;
};

extern TDMConnections *DMConnections;
