/*
 * Holds one db::Table per catalog dataset, and points these tables at a folder, names them by
 * price version and opens them. Opening goes through freshTable and openSet: a dataset already
 * open under the wanted name is reused, and the others open into new tables that replace the held
 * ones only after the whole set opened. A failure therefore leaves the catalog on its previous
 * version. OpenAllTables settles an interrupted price-archive install first, then opens the first
 * group as one set and the rest table by table. Program-code rules and the version-level parse
 * live here too.
 */
#include "catalog/catalog.h"

#include "platform/db/error.h"
#include "platform/db/files.h"
#include "platform/os/settings.h"
#include "platform/text/strings.h"
#include "platform/ui/prompts.h"

#include <charconv>
#include <stdexcept>

TCatalog *Catalog = nullptr;

const db::TableDesc &catalogDesc(CatalogDs id)
{
    // Descriptions are indexed by the CatalogDs value, and the constructor checks that their count
    // equals kCatalogDsCount.
    return catalog::catalogTables()[size_t(id)];
}

namespace {

std::string tableNameAt(std::string_view base, const std::string &version)
{
    return std::string(base) + version;
}

} // namespace

TCatalog::TCatalog()
{
    // Ties the enum's last member to the count, so a dataset added without raising kCatalogDsCount
    // fails to compile.
    static_assert(int(CatalogDs::TGroupSelByStyle) + 1 == kCatalogDsCount);
    if (catalog::catalogTables().size() != size_t(kCatalogDsCount))
        throw std::logic_error("the catalog descriptions and datasets differ");
    for (int i = 0; i < kCatalogDsCount; ++i) {
        m_tables[size_t(i)] = std::make_unique<db::Table>();
        const auto &desc = catalogDesc(CatalogDs(i));
        // Only unversioned tables get their name now; versioned ones are named once a price
        // version is chosen.
        if (!desc.versioned)
            m_tables[size_t(i)]->setTableName(desc.tableName());
    }
}

TCatalog::~TCatalog() = default;

db::Table &TCatalog::dataset(CatalogDs id)
{
    return *m_tables[size_t(id)];
}

void TCatalog::setAliasDirectoryLookup(std::function<std::string(const std::string &)> lookup)
{
    m_aliasLookup = std::move(lookup);
}

void TCatalog::pSetCatalogTablesDBName(const std::string &InAlias)
{
    if (!m_aliasLookup)
        throw std::logic_error("the catalog has no alias lookup");
    const std::string dir = m_aliasLookup(InAlias);
    // A lookup that answers an empty folder is an error, and the datasets keep their folder.
    if (dir.empty())
        throw std::runtime_error("the alias " + InAlias + " names no folder");
    pSetCatalogDirectory(std::filesystem::absolute(dir));
}

void TCatalog::pSetCatalogDirectory(const std::filesystem::path &dir)
{
    m_directory = dir;
    // This retargets only the held tables. Tables that freshTable creates later take m_directory,
    // so the two must agree.
    for (auto &t : m_tables)
        t->setDirectory(dir);
}

db::Key TCatalog::tableKey(const db::TableDesc &desc, bool decrypt) const
{
    // Plain tables, and any table when decrypt is false, open with an empty key.
    if (!desc.encrypted || !decrypt)
        return db::Key();
    // An encrypted table found as a plain file is refused: a plain copy must not stand in for
    // the maker's table.
    return db::Key::fromPassword(os::Settings::get(os::kTablePassword)).encryptedOnly();
}

std::string TCatalog::defaultIndex(const db::TableDesc &desc)
{
    // Cabinets defaults to its name index and other tables to PRIMARY when declared; with neither,
    // the answer is an empty name.
    if (desc.name == "Cabinets")
        return "PartNameIndex";
    for (const auto &index : desc.indexes)
        if (index.name == "PRIMARY")
            return "PRIMARY";
    return "";
}

void TCatalog::openOnIndex(db::Table &table, const db::TableDesc &desc, const std::string &index,
                           bool decrypt)
{
    table.setKey(tableKey(desc, decrypt));
    // The index is cleared before opening, so an index name from the table's previous file is not
    // applied to a file that may lack it. The index is chosen only once hasIndex can be asked.
    table.setIndexName("");
    table.open();
    if (!index.empty() && table.hasIndex(index))
        table.setIndexName(index);
    else
        table.setIndexName(defaultIndex(desc));
    table.first();
}

bool TCatalog::fSetOEVPTableName(db::Table &InTable, const std::string &InTableName,
                                 const std::string &VersData, bool InDecrypt)
{
    const auto version = catalog::checkPriceVersion(VersData);
    if (!version)
        return false;
    const std::string name = tableNameAt(InTableName, *version);
    const db::TableDesc *desc = catalog::findTable(InTableName);
    // The version is checked before the table name, so an invalid version answers false even for a
    // name that is not a catalog table.
    if (!desc)
        throw std::invalid_argument("not a catalog table: " + InTableName);
    // The index is read before closing, so it carries over. For example, a table open as
    // CabinetsA1 on PartNameIndex and renamed for B2 reopens as CabinetsB2 on PartNameIndex when
    // that file has it.
    const std::string index = InTable.isOpen() ? InTable.indexName() : defaultIndex(*desc);
    if (InTable.tableName() != name) {
        InTable.close();
        InTable.setTableName(name);
    }
    // This also opens a table that already has the right name but is closed.
    if (!InTable.isOpen())
        openOnIndex(InTable, *desc, index, InDecrypt);
    return true;
}

TCatalog::TablePtr TCatalog::freshTable(CatalogDs id, const std::string &version, bool decrypt)
{
    db::Table &current = dataset(id);
    const auto &desc = catalogDesc(id);
    const std::string name = desc.tableName(version);
    // Null tells the caller to keep the current dataset untouched.
    if (current.isOpen() && current.tableName() == name)
        return nullptr;
    auto table = std::make_unique<db::Table>();
    table->setDirectory(m_directory);
    table->setTableName(name);
    try {
        // The current dataset's index is carried over when it is open, else the description's
        // default is used.
        openOnIndex(*table, desc, current.isOpen() ? current.indexName() : defaultIndex(desc),
                    decrypt);
    } catch (...) {
        table->close();
        throw;
    }
    return table;
}

int TCatalog::openSet(const std::vector<CatalogDs> &ids, const std::string &version, bool decrypt,
                      const std::function<void(CatalogDs, db::Table &)> &check)
{
    // A null entry means the current dataset is reused. The held tables stay untouched until every
    // entry has opened.
    std::vector<TablePtr> fresh(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        try {
            fresh[i] = freshTable(ids[i], version, decrypt);
        } catch (const db::Error &e) {
            ui::prompts().error(e.what());
            // The new tables opened so far are dropped along with the vector, and errors other
            // than db::Error pass to the caller. For ids {A, B, C} with B failing, the answer is 1
            // and A's new table is discarded.
            return int(i);
        }
    }
    // This runs outside the try, so anything check raises propagates with nothing swapped. Reused
    // datasets are checked as they are.
    if (check)
        for (size_t i = 0; i < ids.size(); ++i)
            check(ids[i], fresh[i] ? *fresh[i] : dataset(ids[i]));
    for (size_t i = 0; i < ids.size(); ++i)
        if (fresh[i])
            m_tables[size_t(ids[i])] = std::move(fresh[i]);
    // Parameter numbers cached by code are forgotten after any successful set, even one that
    // changed no table.
    m_parmNumbers = {};
    return -1;
}

bool TCatalog::OpenAllTables(const std::string &VersData, bool InDecrypt)
{
    // OpenFailed is reset before the version check, but an invalid version returns false without
    // setting it.
    OpenFailed = false;
    const auto version = catalog::checkPriceVersion(VersData);
    if (!version) {
        ui::prompts().error("Price version \"" + VersData + "\" is not valid.");
        return false;
    }
    if (!settleArchiveInstall()) {
        OpenFailed = true;
        return false;
    }
    std::vector<CatalogDs> first;
    for (int i = 0; i < kFirstGroupCount; ++i)
        first.push_back(CatalogDs(i));
    if (openSet(first, *version, InDecrypt) >= 0) {
        OpenFailed = true;
        return false;
    }
    // The version is recorded only once group 1 is in, so a failed call leaves priceVersion on the
    // old one.
    m_version = *version;
    // Group 2 does not decide the result. A table of it that does not open is left closed
    // under the new name: a table of the old version would price from two catalogs.
    for (int i = kFirstGroupCount; i < kVersionedDsCount; ++i) {
        const auto id = CatalogDs(i);
        try {
            // A null result keeps the dataset that is already open at this version.
            if (TablePtr table = freshTable(id, *version, InDecrypt))
                m_tables[size_t(i)] = std::move(table);
        } catch (const db::Error &) {
            auto closed = std::make_unique<db::Table>();
            closed->setDirectory(m_directory);
            closed->setTableName(catalogDesc(id).tableName(*version));
            m_tables[size_t(i)] = std::move(closed);
        }
    }
    return true;
}

bool TCatalog::fVersionInstalled(const std::string &InVersion)
{
    const auto version = catalog::checkPriceVersion(InVersion);
    // An interrupted install is settled without a message, then only group 1's files are checked.
    // An unset folder answers false.
    if (!version || m_directory.empty() || !catalog::settlePriceArchive(m_directory))
        return false;
    for (int i = 0; i < kFirstGroupCount; ++i)
        if (!db::findTableFile(m_directory, catalogDesc(CatalogDs(i)).tableName(*version)))
            return false;
    return true;
}

bool TCatalog::settleArchiveInstall()
{
    catalog::UnZipFailure failure;
    // With no folder set there is nothing to settle, so this succeeds.
    if (m_directory.empty() || catalog::settlePriceArchive(m_directory, &failure))
        return true;
    ui::prompts().error("The catalog cannot be opened: " + failure.message + " (" +
                        failure.technical + ").");
    return false;
}

void TCatalog::CloseAllTables()
{
    // Only versioned tables whose description sets closedByCloseAll are closed.
    for (int i = 0; i < kVersionedDsCount; ++i)
        if (catalogDesc(CatalogDs(i)).closedByCloseAll)
            dataset(CatalogDs(i)).close();
}

bool TCatalog::pSetCatalogTablesTableName(const std::string &InVersion)
{
    const auto version = catalog::checkPriceVersion(InVersion);
    if (!version)
        return false;
    for (int i = 0; i < kVersionedDsCount; ++i) {
        db::Table &t = dataset(CatalogDs(i));
        // Every versioned table is closed and renamed, and unversioned ones are left alone.
        // Reopening is left to the caller.
        t.close();
        t.setTableName(catalogDesc(CatalogDs(i)).tableName(*version));
    }
    return true;
}

bool TCatalog::pSetStyleEnabledClient(const std::string &InVersion)
{
    const auto version = catalog::checkPriceVersion(InVersion);
    if (!version) {
        ui::prompts().error("Price version \"" + InVersion + "\" is not valid.");
        return false;
    }
    if (!settleArchiveInstall())
        return false;
    // Every copy's two columns are checked on the new tables before any of them replaces the
    // current one, so a version without a column leaves all five where they were.
    const auto checkCopyColumns = [this](CatalogDs id, db::Table &table) {
        for (const std::string &column : clientDefaultColumns(id))
            if (!table.fieldExists(column))
                throw db::FieldNotFound("Field '" + column + "' not found", table.tableName());
    };
    // The tables always open with decryption, and the copies below run only after the swap, on the
    // new tables.
    if (openSet({CatalogDs::ParmChoices, CatalogDs::TCabBoxConst, CatalogDs::TSpecieChoice,
                 CatalogDs::TCatalogChoice, CatalogDs::CabStyles},
                *version, true, checkCopyColumns) >= 0)
        return false;
    pSetRmParmChoicesClientDefaults();
    pSetCabConstClientDefaults();
    pSetSpecieChoicesClientDefaults();
    pSetCatalogChoicesClientDefaults();
    pSetCabStylesClientDefaults();
    return true;
}

bool TCatalog::fPRGMAdmitsCurrentPart()
{
    // Each program code maps to the Cabinets availability column that admits a part. Codes compare
    // exactly, case included.
    static const std::pair<std::string_view, std::string_view> columns[] = {
        {"VeltoPricing", "VPAvail"}, {"VP", "VPAvail"}, {"VM", "Mirrovane"},  {"FA", "FAVPAvail"},
        {"CS", "CSAvail"},           {"VT", "VTAvail"}, {"VTFA", "VTFAAvail"}};
    if (m_prgm.empty() || m_prgm == "OE")
        return true;
    for (const auto &[code, column] : columns)
        if (m_prgm == code)
            return flag(CatalogDs::Cabinets, column, false);
    return false;
}

bool TCatalog::fPRGMUsesTablePassword() const
{
    // "OE", "CS" and any code not listed answer false.
    return m_prgm == "VeltoPricing" || m_prgm == "VP" || m_prgm == "VM" || m_prgm == "FA" ||
           m_prgm == "VT" || m_prgm == "VTFA";
}

bool TCatalog::fPRGMIsCorrand() const
{
    return m_prgm == "VT" || m_prgm == "VTFA";
}

void TCatalog::pSetVersionLevel(const std::string &InValue)
{
    const std::string text = text::trim(InValue);
    int value = 0;
    // from_chars rejects a leading '+', so one is skipped when more characters follow. A lone "+"
    // is left for from_chars to refuse.
    const char *begin = text.data() + (text.size() > 1 && text[0] == '+' ? 1 : 0);
    const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
    // The whole trimmed text must be consumed and fit an int. " +12 " gives 12, while "12a" or a
    // value beyond int's range throws and leaves VersionLevel unchanged.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("'" + InValue + "' is not a valid integer value");
    VersionLevel = value;
}

void TCatalog::pSetFirstClassGroup()
{
    // Groups go first, then classes, and each table's current index decides which row is first.
    dataset(CatalogDs::CabGroups).first();
    dataset(CatalogDs::CabClasses).first();
}
