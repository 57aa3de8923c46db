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
    if (dealer.field("EMailHostName").asString() != os::Settings::get(kInternalMailHost)) {
        const std::string user = os::Settings::get(kIntakeUserId);
        dealer.field("EMailHostName").set(os::Settings::get(kIntakeHost1));
        setIfPresent(dealer, "EMailHostNameSec", os::Settings::get(kIntakeHost2));
        setIfPresent(dealer, "EMailHostNameThird", os::Settings::get(kIntakeHost3));
        dealer.field("EMailUserId").set(user);
        setIfPresent(dealer, "EMailUserIdSec", user);
        setIfPresent(dealer, "EMailUserIdThird", user);
    }
    const std::string port = dealer.field("EMailSMTPPortId").asString();
    if (port != "21" && port != "999")
        dealer.field("EMailSMTPPortId").set("999");
    if (dealer.field("TTPartIdLoc").asInt() <= 0) {
        dealer.field("TTPartIdLoc").set(101);
        dealer.field("TTPartNameLoc").set(104);
        dealer.field("TTPartQtyLoc").set(102);
        dealer.field("TTPartFSLoc").set(106);
        dealer.field("TTPartHSLoc").set(0);
        dealer.field("TTPartBSLoc").set(0);
        if (dealer.fieldExists("TTPartMCLoc"))
            dealer.field("TTPartMCLoc").set(103);
    }
    if (dealer.fieldExists("TTPartMCLoc") && dealer.field("TTPartMCLoc").asInt() <= 0)
        dealer.field("TTPartMCLoc").set(103);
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
