// Diskette mode: the quote tables of this run on drive A: or B:, which stand for two folders
// named in the settings.

#include "quotes/quote.h"

#include "platform/os/env.h"
#include "platform/os/settings.h"
#include "platform/ui/prompts.h"
#include "quotes/quotestore.h"
#include "shared/qdcroutines.h"

namespace {

// Both folders default to empty, and fChangeDrives treats an empty folder as an unusable drive.
constexpr os::Setting kDriveA{"DriveAFolder", ""};
constexpr os::Setting kDriveB{"DriveBFolder", ""};

const char *const kUnusable = "Unable to use the Drive selected.\r\r"
                              "The program will use the Quotes that\r"
                              "are stored on the harddrive.";

} // namespace

// Only the exact texts "A:\\" and "B:\\" map to a folder; "a:\\", "A:" or any other text gives an
// empty string.
std::string TQuote::fDriveFolder(const std::string &InValue)
{
    if (InValue == "A:\\")
        return os::Settings::get(kDriveA);
    if (InValue == "B:\\")
        return os::Settings::get(kDriveB);
    return {};
}

// Records the folder and points the eight quote tables at it without opening or closing them, so
// the caller must close them first, as fChangeDrives does.
void TQuote::aimDisketteTables(const std::filesystem::path &dir)
{
    m_quoteDirectory = dir;
    for (db::Table *t : {&Dealer, &Headers, &Rooms, &Parts, &Mods, &AddOns, &tControl, &tShipTo})
        t->setDirectory(dir);
}

// True only when at least one file was copied and nothing threw. The templates are copied before
// the dealer files, so a failure in the dealer copy returns false even though template files may
// already be on the drive.
bool TQuote::fCreateQuoteFiles(const std::filesystem::path &drive)
{
    os::Env &env = os::env();
    bool copied = false;
    try {
        const std::filesystem::path templates = quotes::templateFolder(m_installDirectory);
        for (const std::string &name : env.listFolder(templates, "Quote*.*")) {
            env.copyFile(templates / name, drive / name);
            copied = true;
        }
        // The live dealer table is copied closed; it is open again whatever the copy did.
        Dealer.close();
        // The inner catch reopens Dealer before rethrowing, so the dealer table ends open whether
        // or not its copy succeeds.
        try {
            for (const std::string &name : env.listFolder(m_installDirectory, "Dealer.*")) {
                env.copyFile(m_installDirectory / name, drive / name);
                copied = true;
            }
        } catch (...) {
            Dealer.open();
            throw;
        }
        Dealer.open();
    } catch (const std::exception &) {
        return false;
    }
    return copied;
}

// Uses the drive when QuoteHeaders.ADT is found in its folder (any case), or when the user agrees
// and the files are created; otherwise shows the message and leaves the tables as they were.
bool TQuote::fChangeDrives(const std::string &InValue, const std::string &InDefaultAlias)
{
    const std::string folder = fDriveFolder(InValue);
    // A drive with no folder set is a drive without a disk.
    bool use = false;
    if (!folder.empty() && os::env().folderExists(folder)) {
        if (os::env().findNoCase(folder, "QuoteHeaders.ADT"))
            use = true;
        else if (ui::prompts().confirm("Quotes do not exist on the selected drive,\r"
                                       "do you want to create them?") == ui::Answer::Yes)
            use = fCreateQuoteFiles(folder);
    }
    if (!use) {
        ui::prompts().showMessage(kUnusable);
        return false;
    }
    try {
        CloseAllTables();
        aimDisketteTables(folder);
        // When the tables do not open on the diskette, they are closed, re-aimed at InDefaultAlias
        // and reopened, and the call reports false.
        if (!OpenAllTables()) {
            ui::prompts().showMessage("There is a problem with your diskette!\r\r"
                                      "The program will use the Quotes that\r"
                                      "are stored on the harddrive.");
            CloseAllTables();
            pSetAllTableAlias(InDefaultAlias);
            OpenAllTables();
            return false;
        }
        return true;
    } catch (const std::exception &) {
        return false;
    }
}
