#include "updater/fixups.h"

#include "platform/db/table.h"
#include "platform/os/keystore.h"
#include "quotes/quoteschema.h"
#include "updater/ostrelle.h"
#include "updater/settings.h"

namespace updater {
namespace {

void openTable(db::Table &table, const char *name, const char *index = "")
{
    table.setDirectory(Run.dataDir);
    table.setTableName(name);
    table.setIndexName(index);
    quotes::openQuoteTable(table, quotes::quoteTable(name));
}

// Sets an optional column only where the file has it.
void setIfPresent(db::Table &table, const char *column, const std::string &value)
{
    if (table.fieldExists(column))
        table.field(column).set(value);
}

} // namespace

void pFixDealerRecord()
{
    db::Table dealer;
    openTable(dealer, "Dealer");
    dealer.first();
    if (dealer.isEmpty())
        dealer.append();
    else
        dealer.edit();
    // An empty setting says nothing: the dealer's stored host or account stays, so a run on
    // an installation without the settings never leaves a purchase order without a host. An
    // empty internal mail host is nobody's host.
    const std::string internalHost = os::Settings::get(kInternalMailHost);
    if (internalHost.empty() || dealer.field("EMailHostName").asString() != internalHost) {
        const std::string user = os::Settings::get(kIntakeUserId);
        const std::pair<const char *, std::string> intake[] = {
            {"EMailHostName", os::Settings::get(kIntakeHost1)},
            {"EMailHostNameSec", os::Settings::get(kIntakeHost2)},
            {"EMailHostNameThird", os::Settings::get(kIntakeHost3)},
            {"EMailUserId", user},
            {"EMailUserIdSec", user},
            {"EMailUserIdThird", user}};
        for (const auto &[column, value] : intake)
            if (!value.empty())
                setIfPresent(dealer, column, value);
    }
    const std::string port = dealer.field("EMailSMTPPortId").asString();
    if (port != "21" && port != "999")
        dealer.field("EMailSMTPPortId").set("999");
    // The import positions are 0-based columns of the tab-separated file, so 0 is a column
    // like any other (and TTPartMCLoc 0 means no manufacturer codes). Only a position never
    // set or below 0 is filled, with the columns of the file's usual order.
    const auto unset = [&](const char *column) {
        return dealer.field(column).isNull() || dealer.field(column).asInt() < 0;
    };
    const bool hasMfgCodes = dealer.fieldExists("TTPartMCLoc");
    if (unset("TTPartIdLoc")) {
        const char *const positions[] = {"TTPartIdLoc", "TTPartNameLoc", "TTPartQtyLoc",
                                         "TTPartFSLoc", "TTPartHSLoc",   "TTPartBSLoc"};
        for (int i = 0; i < 6; ++i)
            dealer.field(positions[i]).set(i);
        if (hasMfgCodes)
            dealer.field("TTPartMCLoc").set(0);
    }
    if (hasMfgCodes && unset("TTPartMCLoc"))
        dealer.field("TTPartMCLoc").set(0);
    if (!dealer.field("SixWeekLeadTimeDefault").asBool())
        dealer.field("SixWeekLeadTimeDefault").set(false);
    dealer.post();
}

void pAddMissingClientSettings()
{
    static const char *const kOptions[] = {"Alder",          "QuendarBasics", "Ambrevin",
                                           "Hickory",        "Oak",           "Caswyns",
                                           "StandardHinges", "Ultimate",      "Value"};
    db::Table settings;
    openTable(settings, "ClientSettings", "PRIMARY");
    for (const char *option : kOptions) {
        if (settings.findKey({option}))
            continue;
        settings.append();
        settings.field("OptionName").set(option);
        settings.field("CDefault").set(false);
        settings.field("CManager").set(false);
        settings.post();
    }
}

void pCleanUpRegistry()
{
    os::UserKeyStore key;
    if (!key.keyExists())
        return;
    for (const char *value :
         {"QDCFaxNo", "Network", "VerseType", "VersionData", "VersionDate", "VersionNo"})
        key.deleteValue(value);
}

} // namespace updater
