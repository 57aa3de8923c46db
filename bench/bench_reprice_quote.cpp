// Repricing a whole quote through the part price calculation (fIsQuoteTransmittable: 30 Shaker
// rooms of 20 parts, two modifications a part, at AC) against the plain engine doing the same
// table work: the seeks and reads the calculation makes of each part (the catalog part, its
// door and area rows, the part row, its modifications and their catalog rows) and its writes
// (every modification flag, the 28 stored values of the part), replayed from that run by raw
// prepared statements, one transaction per room. The amounts both sides store are checked
// equal. Prints "ratio reprice_quote <calculation / raw statements>" (goal at most 2.5) and
// the absolute time of one repricing.

#include "catalog/catalog.h"
#include "platform/db/database.h"
#include "pricecalc/part_pricer.h"
#include "pricecalc/quiet_prompts.h"
#include "quotes/quote.h"
#include "quotes/quoteschema.h"
#include "quotes/quotestore.h"

#include "bench/ratio_reporter.h"
#include "bench/raw_statement.h"
#include "bench/sample_catalog.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// 30 rooms of 20 parts make 600 parts, and with two modifications each 1200 modification rows.
constexpr int kRooms = 30, kPartsPerRoom = 20;
constexpr int kModNos[] = {7, 8}; // group 1: "DELD" (front only) and "PCT10"

// The 28 values the calculation stores on a part, in this order.
const char *const kStored[] = {
    "DrwCt4",    "DrwCt7",      "HingeCt",     "DoorPullCt",   "DrwPullCt",    "GripCt",
    "FinEndsCt", "UpperDoorCt", "LowerDoorCt", "TallDoorCt",   "DFCt",         "DeepDFCt",
    "DrwAmt4",   "DrwAmt7",     "HingeAmt",    "ShipUnit",     "Cubes",        "FEAmt",
    "ListPrice", "ModsAmt",     "GripAmt",     "UpperDoorAmt", "LowerDoorAmt", "TallDoorAmt",
    "DFAmt",     "DeepDFAmt",   "TotalPrice",  "CNA"};

fs::path g_catalogDir, g_quoteDir;
std::unique_ptr<TCatalog> g_catalog;
std::unique_ptr<TQuote> g_quote;
// One price run shared by every repricing, including the one main times.
pricecalc::PriceRun g_run;

// What the calculation stored: per part its key, name and the 28 values; per modification
// its key and flag.
struct PartRow
{
    int roomId, partId;
    std::string name;
    // The 28 values in kStored order, as read back from the store.
    std::vector<db::Value> values;
};
struct ModRow
{
    int roomId, partId, modId;
    bool mna;
};
// Filled once after main's first repricing and ordered by room, part and modification, which
// BM_RawReplay relies on to walk both lists in step.
std::vector<PartRow> g_parts;
std::vector<ModRow> g_mods;

// The key of QuoteParts is used for the whole quote store: the transaction, readStored and the raw
// connection all open it with this key.
db::Key quoteKey()
{
    return quotes::tableKey(quotes::quoteTable("QuoteParts"));
}

// Quote 1 with kRooms Shaker rooms, each of kPartsPerRoom parts of group 1 taken in turn from
// the catalog, each part with both modifications.
bool buildQuote()
{
    // The names of every group 1 cabinet, in catalog order; the parts take them in turn.
    std::vector<std::string> names;
    db::Table &cabinets = g_catalog->dataset(CatalogDs::Cabinets);
    for (cabinets.first(); !cabinets.eof(); cabinets.next())
        if (cabinets.field("GroupNo").asInt() == 1)
            names.push_back(cabinets.field("PartName").asString());
    // With no group 1 cabinet there is nothing to price, and main stops with status 1.
    if (names.empty())
        return false;

    quotes::createQuoteStore(g_quoteDir, {345, "Demo Kitchens", 2, {{"VersionData", "AC"}}});
    const struct
    {
        const char *code;
        int number;
        const char *abbrev;
    } choices[] = {{"STY", 1, "SHK"}, {"CBX", 1, "F"},   {"SPC", 1, "MAP"},
                   {"UPD", 1, "F"},   {"DRF", 1, "5"},   {"CAT", 1, "STD"},
                   {"DRA", 1, "STD"}, {"HIN", 1, "CON"}, {"HAN", 2, "FG"}};
    // Each choice whose parameter exists adds two columns, ParmN with its number and a column
    // named by its code with its abbreviation; if STY were parameter 3 the columns gain ", Parm3,
    // "STY"" and the values ", ?, ?".
    std::string roomColumns = "QuoteNo, RoomId, RoomNo, RoomName";
    std::string roomValues = "1, ?, ?, ?";
    std::vector<db::Value> choiceValues;
    for (const auto &c : choices) {
        const int parm = g_catalog->GetParmNo(c.code);
        // A parameter the catalog does not have adds no columns, so the column list and
        // choiceValues stay the same length.
        if (parm <= 0)
            continue;
        roomColumns += ", Parm" + std::to_string(parm) + ", \"" + c.code + "\"";
        roomValues += ", ?, ?";
        choiceValues.push_back(c.number);
        choiceValues.push_back(c.abbrev);
    }
    // All rows of the quote are written in one transaction and committed before TQuote opens the
    // tables.
    db::Transaction tx(g_quoteDir, quoteKey(),
                       {"QuoteHeaders", "QuoteRooms", "QuoteParts", "QuoteMods"});
    db::Database &sql = tx.database();
    sql.exec("INSERT INTO QuoteHeaders (QuoteNo, InvoiceNo, PriceVers, RoomCount) VALUES (1, 1, "
             "'AC', ?)",
             {kRooms});
    std::size_t next = 0;
    for (int room = 1; room <= kRooms; ++room) {
        // RoomId and RoomNo both take the room number, followed by the choice values in the order
        // their columns were added.
        db::Params params{room, room, "Room " + std::to_string(room)};
        params.insert(params.end(), choiceValues.begin(), choiceValues.end());
        sql.exec("INSERT INTO QuoteRooms (" + roomColumns + ") VALUES (" + roomValues + ")",
                 params);
        for (int part = 1; part <= kPartsPerRoom; ++part) {
            // next runs on across rooms, so with 7 names room 2 starts at names[20 % 7], the
            // seventh.
            const std::string &name = names[next++ % names.size()];
            // Positions the catalog on the part so CabClassNo and fGetPartType read that part's
            // values.
            g_catalog->FindPart(name);
            sql.exec("INSERT INTO QuoteParts (QuoteNo, RoomId, PartId, PartName, Qty, GroupNo, "
                     "ClassNo, PartType, FinishSType, HingeSType, BlindSType) VALUES (1, ?, ?, "
                     "?, 2, 1, ?, ?, 3, 3, 3)",
                     {room, part, name, g_catalog->CabClassNo(), g_catalog->fGetPartType()});
            // ModIds 1 and 2 carry ModNos 7 and 8; the replay maps back through kModNos[modId -
            // 1].
            int modId = 0;
            for (int modNo : kModNos)
                sql.exec("INSERT INTO QuoteMods (QuoteNo, RoomId, PartId, ModId, ModNo, ModQty) "
                         "VALUES (1, ?, ?, ?, ?, 1)",
                         {room, part, ++modId, modNo});
        }
    }
    tx.commit();

    g_quote = std::make_unique<TQuote>();
    g_quote->pSetAllTableAlias(g_quoteDir.string());
    if (!g_quote->OpenAllTables())
        return false;
    g_quote->pSetAllTableLinks();
    // True only when header 1 is found, leaving Headers positioned on it for the repricing.
    return g_quote->Headers.findKey({1});
}

void reprice()
{
    // A new pricer per repricing over the same shared g_run.
    pricecalc::PartPricer pricer(*g_catalog, *g_quote, g_run, "AC", [] { return true; });
    benchmark::DoNotOptimize(pricer.fIsQuoteTransmittable());
}

// Reads back what the store holds for the quote's parts and modifications.
void readStored(std::vector<PartRow> &parts, std::vector<ModRow> &mods)
{
    // A new connection on every call, so it reads what has been committed.
    db::Database sql(g_quoteDir, quoteKey());
    std::string columns = "RoomId, PartId, PartName";
    for (const char *c : kStored)
        columns += std::string(", ") + c;
    db::Query q = sql.query("SELECT " + columns +
                            " FROM QuoteParts WHERE QuoteNo = 1 ORDER BY RoomId, PartId");
    parts.clear();
    for (q.first(); !q.eof(); q.next()) {
        // The first three columns are the key and name; the stored values start at column 3.
        PartRow row{int(q.field(0).asInt()), int(q.field(1).asInt()), q.field(2).asString(), {}};
        for (int i = 0; i < int(std::size(kStored)); ++i)
            row.values.push_back(q.field(3 + i));
        parts.push_back(std::move(row));
    }
    db::Query m = sql.query("SELECT RoomId, PartId, ModId, MNA FROM QuoteMods WHERE QuoteNo = 1 "
                            "ORDER BY RoomId, PartId, ModId");
    mods.clear();
    for (m.first(); !m.eof(); m.next())
        mods.push_back({int(m.field(0).asInt()), int(m.field(1).asInt()), int(m.field(2).asInt()),
                        m.field(3).asBool()});
}

void BM_RepriceQuote(benchmark::State &state)
{
    pricecalc::QuietScope quiet;
    for (auto _ : state)
        reprice();
}
BENCHMARK(BM_RepriceQuote)->Unit(benchmark::kMillisecond);

// A read-write connection with the quote's parts and modifications attached, and its
// statements.
class RawQuote
{
public:
    RawQuote()
    {
        // The main database is in memory; the two tables' files are attached under their own
        // names, so the statements address them as QuoteParts.QuoteParts and QuoteMods.QuoteMods.
        if (sqlite3_open(":memory:", &m_db) != SQLITE_OK)
            throw std::runtime_error("cannot open a connection");
        const std::string key = quoteKey().pragmaLiteral();
        for (const char *table : {"QuoteParts", "QuoteMods"}) {
            const std::string file = (g_quoteDir / (std::string(table) + ".ADT")).string();
            sqlite3_stmt *attach =
                prepare("ATTACH DATABASE ? AS \"" + std::string(table) + "\" KEY ?");
            sqlite3_bind_text(attach, 1, file.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(attach, 2, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(attach) != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(m_db));
            sqlite3_finalize(attach);
        }
        m_readPart = prepare("SELECT PartName, Qty, PartType, Width, Height, FinishSType, "
                             "HingeSType, BlindSType, PartStyle, PartFinish FROM "
                             "QuoteParts.QuoteParts WHERE QuoteNo = 1 AND RoomId = ? AND "
                             "PartId = ?");
        m_readMods = prepare("SELECT ModId, ModNo, ModQty, ModDimens, NoStiles, ModStyle, "
                             "ModFinish, SingleLP FROM QuoteMods.QuoteMods WHERE QuoteNo = 1 "
                             "AND RoomId = ? AND PartId = ? ORDER BY ModId");
        m_writeMod = prepare("UPDATE QuoteMods.QuoteMods SET MNA = ? WHERE QuoteNo = 1 AND "
                             "RoomId = ? AND PartId = ? AND ModId = ?");
        std::string set;
        // The SET list takes the 28 columns in kStored order, so the key lands on parameters 29
        // and 30, where writePart binds it.
        for (const char *c : kStored)
            set += std::string(set.empty() ? "" : ", ") + c + " = ?";
        m_writePart = prepare("UPDATE QuoteParts.QuoteParts SET " + set +
                              " WHERE QuoteNo = 1 AND RoomId = ? AND PartId = ?");
        // BEGIN IMMEDIATE takes the write lock when the transaction opens.
        m_begin = prepare("BEGIN IMMEDIATE");
        m_commit = prepare("COMMIT");
    }
    ~RawQuote()
    {
        for (sqlite3_stmt *s : {m_readPart, m_readMods, m_writeMod, m_writePart, m_begin, m_commit})
            sqlite3_finalize(s);
        sqlite3_close(m_db);
    }

    void begin() { done(m_begin); }
    void commit() { done(m_commit); }
    void readPart(int room, int part)
    {
        // bindKey resets the statement before binding, so each read starts from the first row.
        bindKey(m_readPart, 1, room, part);
        rows(m_readPart);
    }
    // The part's modification rows, read through.
    void readMods(int room, int part)
    {
        bindKey(m_readMods, 1, room, part);
        rows(m_readMods);
    }
    void writeMod(const ModRow &mod)
    {
        sqlite3_reset(m_writeMod);
        // The flag is bound as 0 or 1.
        sqlite3_bind_int(m_writeMod, 1, mod.mna);
        bindKey(m_writeMod, 2, mod.roomId, mod.partId);
        sqlite3_bind_int(m_writeMod, 4, mod.modId);
        // The statement was already reset before binding, so done steps it without a second reset.
        done(m_writeMod, false);
    }
    void writePart(const PartRow &part)
    {
        sqlite3_reset(m_writePart);
        int i = 1;
        // Each value is bound as null, as an integer or otherwise as a double, keeping the type
        // read back from the store.
        for (const db::Value &v : part.values) {
            if (v.isNull())
                sqlite3_bind_null(m_writePart, i);
            else if (v.isInt())
                sqlite3_bind_int64(m_writePart, i, v.asInt());
            else
                sqlite3_bind_double(m_writePart, i, v.asDouble());
            ++i;
        }
        // After the 28 values i is 29, the first key parameter.
        bindKey(m_writePart, i, part.roomId, part.partId);
        done(m_writePart, false);
    }

private:
    sqlite3_stmt *prepare(const std::string &sql)
    {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db) + (": " + sql));
        return s;
    }
    // A statement stepped to its end must be reset before it runs again.
    static void bindKey(sqlite3_stmt *s, int at, int room, int part)
    {
        sqlite3_reset(s);
        sqlite3_bind_int(s, at, room);
        sqlite3_bind_int(s, at + 1, part);
    }
    static void rows(sqlite3_stmt *s)
    {
        // Every row is stepped through and column 0 touched, so the read is not optimised away.
        while (sqlite3_step(s) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_text(s, 0));
    }
    // Any step that does not finish with SQLITE_DONE, a row or an error, throws with the
    // connection's message.
    void done(sqlite3_stmt *s, bool reset = true)
    {
        if (reset)
            sqlite3_reset(s);
        if (sqlite3_step(s) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_readPart = nullptr, *m_readMods = nullptr, *m_writeMod = nullptr,
                 *m_writePart = nullptr, *m_begin = nullptr, *m_commit = nullptr;
};

void BM_RawReplay(benchmark::State &state)
{
    const std::string key = bench::catalogKey().pragmaLiteral();
    // Catalog statements for the cabinet row by name, the door and area rows by row name, and the
    // modification row by group and number.
    bench::RawStatement cabinet(g_catalogDir, key, "CabinetsAC", "*", "\"PartName\" = ?");
    bench::RawStatement door(g_catalogDir, key, "DoorDFPricingAC", "*", "\"RowName\" = ?");
    bench::RawStatement mod(g_catalogDir, key, "CabModsAC", "*",
                            "\"GroupNo\" = ? AND \"ModNo\" = ?");
    const auto step = [](sqlite3_stmt *s) {
        while (sqlite3_step(s) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_text(s, 0));
    };
    RawQuote raw;
    for (auto _ : state) {
        std::size_t m = 0;
        // p advances only in the inner loop, so each pass of this loop takes one room's run of
        // consecutive parts inside one transaction.
        for (std::size_t p = 0; p < g_parts.size();) {
            const int room = g_parts[p].roomId;
            raw.begin();
            for (; p < g_parts.size() && g_parts[p].roomId == room; ++p) {
                const PartRow &part = g_parts[p];
                raw.readPart(part.roomId, part.partId);
                step(cabinet.bind(part.name));
                // The area rates and the door rows of the part's kinds.
                for (const char *row : {"DOSq", "DFSq", "UpperDoor", "LowerDoor", "DF"})
                    step(door.bind(std::string(row)));
                raw.readMods(part.roomId, part.partId);
                // m carries on across parts; since g_mods has the same order as g_parts, each part
                // consumes exactly its own modifications before its row is written.
                for (; m < g_mods.size() && g_mods[m].roomId == part.roomId &&
                       g_mods[m].partId == part.partId;
                     ++m) {
                    // Group 1 and the ModNo the store holds for this ModId: 1 gives 7, 2 gives 8.
                    step(mod.bind(1, kModNos[g_mods[m].modId - 1]));
                    raw.writeMod(g_mods[m]);
                }
                raw.writePart(part);
            }
            raw.commit();
        }
    }
}
BENCHMARK(BM_RawReplay)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    g_catalogDir = bench::writeSampleCatalog("reprice");
    g_quoteDir = g_catalogDir / "quotes";
    g_catalog = std::make_unique<TCatalog>();
    g_catalog->pSetCatalogDirectory(g_catalogDir);
    if (!g_catalog->OpenAllTables("AC", true))
        return 1;
    Catalog = g_catalog.get();
    if (!buildQuote()) {
        std::fprintf(stderr, "the quote was not built\n");
        return 1;
    }
    {
        pricecalc::QuietScope quiet;
        // This first repricing is timed alone and also leaves in the store the values that
        // readStored captures for the replay.
        const auto start = std::chrono::steady_clock::now();
        reprice();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        std::printf("reprice_quote %d rooms, %d parts: %.1f ms\n", kRooms, kRooms * kPartsPerRoom,
                    took.count());
    }
    // Read before the benchmarks run, so the replay writes exactly what this repricing stored.
    readStored(g_parts, g_mods);

    bench::runWithRatios(argc, argv, {{"reprice_quote", "BM_RepriceQuote", "BM_RawReplay"}});

    std::vector<PartRow> replayed;
    std::vector<ModRow> replayedMods;
    // Read again after both benchmarks, when the store holds what the last of them wrote.
    readStored(replayed, replayedMods);
    bool equal = replayed.size() == g_parts.size() && replayedMods.size() == g_mods.size();
    // Rows are compared by position, values only; names and keys are not compared.
    for (std::size_t i = 0; equal && i < replayed.size(); ++i)
        equal = replayed[i].values == g_parts[i].values;
    for (std::size_t i = 0; equal && i < replayedMods.size(); ++i)
        equal = replayedMods[i].mna == g_mods[i].mna;
    // Cleanup runs before the result is reported; Catalog is cleared before the catalog it points
    // at is freed.
    g_quote.reset();
    Catalog = nullptr;
    g_catalog.reset();
    fs::remove_all(g_catalogDir);
    // A mismatch in any value or flag, or in the row counts, ends with status 1.
    if (!equal) {
        std::fprintf(stderr, "the calculation and the replay stored different amounts\n");
        return 1;
    }
    return 0;
}
