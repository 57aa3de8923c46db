/*
 * Two database helpers. One resets a query and cycles the cached-cursor setting; the other
 * encrypts a table with a key derived from the stored table password.
 */
#include "shared/qdcroutines.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/files.h"
#include "platform/os/settings.h"
#include "platform/ui/prompts.h"

void TDMQDCRoutines::pResetThisQuery(db::Query &InQuery)
{
    InQuery = db::Query();
    // Going through zero before setting 25 leaves the setting at 25 either way.
    pSetAdsSettingsNumCachedCursors(0);
    pSetAdsSettingsNumCachedCursors(25);
}

bool TDMQDCRoutines::pEncryptTable(const std::filesystem::path &InDirectory,
                                   const std::string &InTableName)
{
    try {
        db::encryptTable(InDirectory, InTableName,
                         db::Key::fromPassword(os::Settings::get(os::kTablePassword)));
        return true;
    } catch (const db::Error &e) {
        // A database error is shown and reported as false; any other exception propagates.
        ui::prompts().error(e.what());
        return false;
    }
}
