// The parts import: reading the file, the lines of cabinets, modifications and finished-end
// markers, the side cycles, the error list, the second pass for modification lines that name
// catalog parts, and the one write at the end.

#include "pricing/pages/cabinets/parts_import.h"

#include "catalog/catalog.h"
#include "platform/db/readscope.h"
#include "platform/os/env.h"
#include "platform/os/settings.h"
#include "platform/text/numbers.h"
#include "platform/ui/prompts.h"
#include "pricecalc/held_prompts.h"
#include "pricing/pages/cabinets/grid_rules.h"
#include "pricing/pages/cabinets/mods_editor.h"
#include "quotes/activitylog.h"
#include "quotes/quote.h"

#include <QtGlobal>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

namespace pricing {

namespace {

using quotes::ImportedPart;
using Fields = std::vector<std::string>;

constexpr int kMaxImportQty = 999;
// The lines read under one read scope of the catalog: a few milliseconds of reading.
constexpr int kLinesPerReadScope = 256;
constexpr int kMaxInsertCode = 25;

std::string upper(std::string s)
{
    for (char &c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string &s)
{
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// A part list is a design program's export of a few thousand lines; a file beyond this cap
// (32 MiB, hundreds of thousands of lines) is not one and is refused before it is read.
constexpr os::Setting kImportMaxBytes{"PartsImportMaxBytes", "33554432"};

// The file's lines split at every separator. A line ends at CR LF, LF or CR (exports come from
// every platform), and a leading UTF-8 byte-order mark is skipped so the first line's item
// number reads clean. Blank lines are passed over, blank space before a line is skipped (a
// leading separator still makes an empty first field), and a separator at the end of a line
// makes no empty last field. There is no quoting. A file with a NUL byte is not text and is
// refused.
std::vector<Fields> readLines(const std::filesystem::path &file, char separator)
{
    const std::uint64_t cap = os::Settings::limit(kImportMaxBytes);
    if (const auto size = os::env().fileSize(file); size && *size > cap)
        throw std::runtime_error("The file \"" + file.string() + "\" is " + std::to_string(*size) +
                                 " bytes, more than a part list (" + std::to_string(cap) +
                                 " bytes)");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("Cannot open file \"" + file.string() + "\"");
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw std::runtime_error("Cannot read file \"" + file.string() + "\"");
    if (content.find('\0') != std::string::npos)
        throw std::runtime_error("The file \"" + file.string() + "\" is not a text part list");
    std::size_t pos = content.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    std::vector<Fields> lines;
    while (pos < content.size()) {
        std::size_t end = content.find_first_of("\r\n", pos);
        if (end == std::string::npos)
            end = content.size();
        const std::string_view line(content.data() + pos, end - pos);
        pos = end + (content.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        std::size_t start = 0;
        while (start < line.size() && line[start] != separator &&
               std::isspace(static_cast<unsigned char>(line[start])))
            ++start;
        if (start == line.size())
            continue;
        Fields fields;
        std::size_t from = start;
        for (;;) {
            const std::size_t at = line.find(separator, from);
            if (at == std::string::npos) {
                if (from < line.size())
                    fields.emplace_back(line.substr(from));
                break;
            }
            fields.emplace_back(line.substr(from, at - from));
            from = at + 1;
        }
        lines.push_back(std::move(fields));
    }
    return lines;
}

// Field `pos` without its double quotes.
std::string field(const Fields &fields, int pos)
{
    if (pos < 0 || std::size_t(pos) >= fields.size())
        throw std::out_of_range("List index out of bounds (" + std::to_string(pos) + ")");
    std::string s = fields[std::size_t(pos)];
    s.erase(std::remove(s.begin(), s.end(), '"'), s.end());
    return s;
}

int &sideOf(ImportedPart &part, const std::string &type)
{
    if (type == "FinishSType")
        return part.FinishSType;
    if (type == "HingeSType")
        return part.HingeSType;
    return part.BlindSType;
}

// Brings one side of the part to the letter `want` by toggling it as the side button does (a
// side the catalog's rules force is taken before the cycle). A value no toggle reaches stays
// as it was and answers false, so no order carries a side nobody chose. A side that no toggle
// moves (a finish side of 0, a part without that side) is left alone. Under automatic
// finished or unfinished sides the toggle cannot leave the forced side, which then stands.
using SideRules = std::pair<quotes::SideKind, quotes::SideRules>;

bool pSetSideSelection(ImportedPart &part, const std::string &type, char want,
                       const SideRules &sideRules)
{
    int &value = sideOf(part, type);
    const auto &[kind, rules] = sideRules;
    const auto letter = [&, kind = kind, rules = rules](int v) {
        return quotes::sideLetter(kind, v, rules);
    };
    const auto toggle = [&, kind = kind, rules = rules](int v) {
        const int forced = kind == quotes::SideKind::Blind ? 0 : quotes::forcedSide(kind, v, rules);
        return forced != 0 ? forced : pricing::fGetNextSideValue(v);
    };
    if (letter(value) == want)
        return true;
    int v = toggle(value);
    if (v == value)
        return true;
    std::set<int> seen{value};
    const int noted = v;
    while (letter(v) != want && seen.insert(v).second)
        v = toggle(v);
    if (letter(v) == want) {
        value = v;
        return true;
    }
    if (kind == quotes::SideKind::Finish && (rules.autoFinished || rules.autoUnfinished)) {
        value = noted;
        return true;
    }
    return false;
}

const char *sideTitle(const std::string &type)
{
    return type == "FinishSType"  ? "Finish Side "
           : type == "HingeSType" ? "Hinge Side "
                                  : "Blind Side ";
}

// A cabinet that is not priced by its size has no catalog limits for one; the export's size
// is kept only when it can be a cabinet's: a number above 0 and at most 1,000 inches. A
// negative, zero, endless or absurd size is a misread export line and is never stored.
constexpr double kMaxPlainSize = 1000;

bool plausibleSize(double inches)
{
    return std::isfinite(inches) && inches > 0 && inches <= kMaxPlainSize;
}

struct Positions
{
    int id = 0, name = 1, qty = 2, fs = 3, hs = 4, bs = 5, mc = -1;
};

// One line read and normalised (steps a to c).
struct LineInfo
{
    std::string item, name, qty, fs, hs, bs, mc;
    std::string sides, note, cabNum, modCode;
    double num = 0;
    bool isMod = false, exclude = false;
    bool special = false;     // a finished-end marker or "BFS": neither cabinet nor modification
    char marker = 0;          // the finish side a marker sets, 0 for none
    bool catalogPart = false; // a modification line that names a catalog part
    // The hinge and blind sides came from a row of the conversion table (not its defaults).
    bool hingeConverted = false, blindConverted = false;
};

} // namespace

void PartsImport::pGetMtlDoorStyleColor(const std::string &InModCode, const std::string &InComment,
                                        std::string &OutStyle, std::string &OutColor)
{
    if (InModCode.find("MTLD") == std::string::npos)
        return;
    static const std::pair<const char *, const char *> inserts[] = {{"AL", "Aluminum"},
                                                                    {"A", "Austral"},
                                                                    {"B", "Beargrass"},
                                                                    {"BK", "Black"},
                                                                    {"BS", "Brushed Stainless"},
                                                                    {"C", "Clear"},
                                                                    {"F", "Fossil Leaf"},
                                                                    {"L", "Linea Ivory"},
                                                                    {"MC", "Master Carre"},
                                                                    {"M", "Masterpoint"},
                                                                    {"N", "No Insert"},
                                                                    {"Q", "Quattro Carbon"},
                                                                    {"R", "Reeded"},
                                                                    {"S", "Satin"},
                                                                    {"SS", "Satin Silver"},
                                                                    {"T", "Thatch"},
                                                                    {"W", "White"},
                                                                    {"WS", "Wisp Silver"}};
    const auto under = InComment.find('_');
    OutStyle = InComment.substr(0, under);
    const std::string code = under == std::string::npos
                                 ? std::string()
                                 : trim(InComment.substr(under + 1, kMaxInsertCode));
    OutColor = code;
    for (const auto &[c, name] : inserts)
        if (code == c)
            OutColor = name;
}

void PartsImport::pImportCSVParts(const std::filesystem::path &InFileName,
                                  const std::string &InType, char InChar)
{
    struct ImportMode
    {
        ModsEditor &editor;
        ~ImportMode() { editor.pSetImport2020(false); }
    } mode{m_editor};
    m_editor.pSetImport2020(true);
    m_errors.clear();
    m_secondPass.clear();
    int k = 1;
    const auto numbered = [&](const std::string &entry) {
        m_errors += "#" + std::to_string(k++) + " " + entry + "\r\r";
    };

    Positions at;
    if (InType == "2020") {
        at = {Quote->fGet2020PartIdLocation(),      Quote->fGet2020PartNameLocation(),
              Quote->fGet2020PartQtyLocation(),     Quote->fGet2020PartFSLocation(),
              Quote->fGet2020PartHSLocation(),      Quote->fGet2020PartBSLocation(),
              Quote->fGet2020PartMfgCodesLocation()};
        for (int p : {at.id, at.name, at.qty, at.fs, at.hs, at.bs, at.mc})
            if (p < 0)
                throw std::runtime_error("Invalid column position " + std::to_string(p));
        if (at.mc == 0)
            at.mc = -1;
    }
    const std::vector<Fields> lines = readLines(InFileName, InChar);
    // A file without a line is not an import that completed: the dealer is told nothing came.
    if (lines.empty()) {
        ui::prompts().information("No Cabinets/Parts were imported: the file is empty.");
        return;
    }

    // The passes read the catalog under a read scope that ends and begins again every
    // kLinesPerReadScope lines: another workstation's write to the catalog waits for one batch
    // at most, never for the whole file. The boxes wait for the end, so that the catalog's
    // files are never kept read while the dealer reads a message.
    pricecalc::HeldPrompts boxes;
    std::vector<ImportedPart> parts;
    try {
        std::optional<db::ReadScope> catalogReads;
        catalogReads.emplace(Catalog->directory());
        int linesRead = 0;
        const auto nextLine = [&] {
            if (++linesRead % kLinesPerReadScope == 0) {
                catalogReads.reset();
                catalogReads.emplace(Catalog->directory());
            }
        };
        // The sides are judged under the room's style and box construction.
        Catalog->FindStyle(Quote->StyleNo());
        Catalog->fFindCabBoxConst(Quote->fGetCurrRoomParmNo("CBX"));
        const int firstPartId = Quote->NoParts() + 1;
        // The room's side rules and the mod numbers of the codes stay the same for the whole file.
        std::map<std::string, SideRules> sideRules;
        for (const char *type : {"FinishSType", "HingeSType", "BlindSType"})
            sideRules[type] = Quote->fSideRules(type);
        const auto setSide = [&](ImportedPart &part, const std::string &type, char want) {
            return pSetSideSelection(part, type, want, sideRules.at(type));
        };
        std::map<std::pair<int, std::string>, int> modNumbers;
        const auto modNumber = [&](int group, const std::string &code) {
            const auto [it, added] = modNumbers.try_emplace({group, code}, 0);
            if (added)
                it->second = Catalog->fGetModNo(group, code);
            return it->second;
        };

        const auto readLine = [&](const Fields &fields) {
            LineInfo l;
            l.item = upper(field(fields, at.id));
            l.name = upper(field(fields, at.name));
            l.qty = field(fields, at.qty);
            l.fs = upper(field(fields, at.fs));
            l.hs = upper(field(fields, at.hs));
            l.bs = upper(field(fields, at.bs));
            if (at.mc > 0)
                l.mc = upper(field(fields, at.mc));
            m_editor.pProcessCabModNo(l.item, l.name, l.sides, l.note, l.num, l.cabNum, l.isMod,
                                      l.exclude, l.modCode);
            std::string converted;
            if (db::Table &conversion = Catalog->dataset(CatalogDs::T2020Conv);
                conversion.isOpen() && conversion.findKey({l.name})) {
                l.hingeConverted = !conversion.field("HingeSide").asString().empty();
                l.blindConverted = !conversion.field("BlindSide").asString().empty();
            }
            Catalog->pGetPartInfoFrom2020(l.name, converted, l.hs, l.bs);
            l.name = converted;
            if (l.isMod && Catalog->FindPart(l.name))
                l.catalogPart = true;
            l.fs = l.fs == "L" || l.fs == "R" || l.fs == "B" ? "B" : "N";
            if (l.name == "BEF" || l.name == "BFE")
                l.marker = 'B';
            else if (l.name == "LFE")
                l.marker = 'L';
            else if (l.name == "RFE")
                l.marker = 'R';
            l.special = l.marker != 0 || l.name == "BFS";
            return l;
        };

        const auto partIdOf = [&](std::size_t index) {
            return std::to_string(firstPartId + static_cast<int>(index));
        };
        // Appends the catalog part of the line (step f) and answers its index; errors of its sides
        // and size go to `errors` under the counter.
        const auto appendPart = [&](const LineInfo &l,
                                    const std::function<void(const std::string &)> &entry) {
            ImportedPart part = Quote->fBuildCatalogPart(l.name);
            part.Qty = text::parseInt32(l.qty).value_or(1);
            const std::size_t index = parts.size();
            const std::string id = partIdOf(index);
            // A finish the room cannot give, and a hinge or blind side the conversion named, is
            // reported; a default side that cannot be reached stays unchosen for the dealer.
            const struct
            {
                const char *type;
                char want;
                bool reported;
            } sides[] = {{"FinishSType", l.fs[0], true},
                         {"HingeSType", l.hs.empty() ? ' ' : l.hs[0], l.hingeConverted},
                         {"BlindSType", l.bs.empty() ? ' ' : l.bs[0], l.blindConverted}};
            for (const auto &[type, want, reported] : sides)
                if (!setSide(part, type, want) && reported)
                    entry(std::string(sideTitle(type)) + want + " not available For Part =>  " +
                          l.name + " ( " + id + " ) ");
            const int type = Catalog->fGetPartType();
            const bool sized = Catalog->fCustomPartTypeSqInch() ||
                               Catalog->fCustomPartTypeSqFeet() || Catalog->fCustomPartTypeMetric();
            const bool hasSize = l.mc.find('|') != std::string::npos;
            double height = 0, width = 0;
            if (hasSize)
                Catalog->pGet2020CustomDimens(l.mc, height, width);
            if (sized) {
                part.PartType = type;
                part.hasDimensions = true;
                int minW = 0, maxW = 0, minH = 0, maxH = 0, factor = 0, priceMin = 0, increment = 0;
                std::string mask;
                Catalog->pGetCustLimits(type, minW, maxW, minH, maxH, factor, priceMin, increment,
                                        mask, false);
                if (hasSize && width >= minW && width <= maxW && height >= minH && height <= maxH) {
                    part.Width = width;
                    part.Height = height;
                } else {
                    entry("Custom size needed For Part =>  " + l.name + " ( " + id + " ) ");
                }
            } else if (hasSize && plausibleSize(width) && plausibleSize(height)) {
                part.PartType = type;
                part.hasDimensions = true;
                part.Width = width;
                part.Height = height;
            } else if (hasSize) {
                entry("Custom size not valid For Part =>  " + l.name + " ( " + id + " ) ");
            }
            parts.push_back(std::move(part));
            return index;
        };

        // --- first pass ---------------------------------------------------------------------
        bool deferred = false;
        std::optional<std::size_t> lastPart;    // the last cabinet this import appended
        std::string lastPartCabNum;             // its cabinet number
        std::optional<std::size_t> nearestPart; // what the nearest cabinet line appended
        std::string lastNotFound;
        std::string mtlStyle, mtlColor;
        for (const Fields &fields : lines) {
            nextLine();
            const LineInfo l = readLine(fields);
            if (l.catalogPart) {
                deferred = true;
                continue;
            }
            if (l.marker && nearestPart && !setSide(parts[*nearestPart], "FinishSType", l.marker))
                numbered(std::string("Finish Side ") + l.marker + " not available For Part =>  " +
                         parts[*nearestPart].PartName + " ( " + partIdOf(*nearestPart) + " ) ");
            const bool appends = !l.special && !l.isMod;
            std::string fault = Quote->fChkValidCSVFormat(l.qty, l.fs, l.hs, l.bs);
            if (fault.empty() && appends) {
                const int qty = text::parseInt32(l.qty).value_or(0);
                if (qty < 1 || qty > kMaxImportQty)
                    fault = "Invalid Value for Quantity.";
            }
            if (!fault.empty()) {
                m_errors += l.name + ": " + fault + "\r";
                if (appends) {
                    lastNotFound = l.cabNum;
                    nearestPart.reset();
                }
                continue;
            }
            if (l.special)
                continue;
            if (l.isMod) {
                if (lastPart && lastPartCabNum == l.cabNum) {
                    ImportedPart &part = parts[*lastPart];
                    MemoryCabinet cabinet(part);
                    m_editor.setCabinet(&cabinet);
                    m_editor.pSetGroupAndMod(part.GroupNo, modNumber(part.GroupNo, l.modCode));
                    m_editor.pFormActivate();
                    pGetMtlDoorStyleColor(l.modCode, l.note, mtlStyle, mtlColor);
                    double num = l.num;
                    if (const auto bar = l.mc.find('|'); bar != std::string::npos) {
                        const std::string text = l.mc.substr(bar + 1, 10);
                        const std::optional<double> n = text::parseDouble(text);
                        if (!n)
                            throw std::invalid_argument("'" + text + "' is not a valid number");
                        num = *n;
                    }
                    const std::string result =
                        m_editor.fDo2020Mods(num, l.sides, l.note, mtlStyle, mtlColor);
                    m_editor.pFormDeactivate();
                    m_editor.setCabinet(nullptr);
                    if (!result.empty())
                        numbered(result + " For Part =>  " + part.PartName + " ( " +
                                 partIdOf(*lastPart) + " ) ");
                } else if (l.cabNum != lastNotFound) {
                    numbered("No Cabinet for this line =>  " + l.name);
                }
                continue;
            }
            if (Catalog->FindPart(l.name)) {
                const std::size_t index = appendPart(l, numbered);
                lastPart = nearestPart = index;
                lastPartCabNum = l.cabNum;
            } else {
                lastNotFound = l.cabNum;
                nearestPart.reset();
                if (!l.exclude)
                    numbered("Cabinet/Part not found =>  " + l.name);
            }
        }

        // --- second pass: modification lines that name catalog parts ----------------------------
        if (deferred) {
            for (const Fields &fields : lines) {
                nextLine();
                const LineInfo l = readLine(fields);
                if (!l.catalogPart)
                    continue;
                std::string fault = Quote->fChkValidCSVFormat(l.qty, l.fs, l.hs, l.bs);
                const int qty = text::parseInt32(l.qty).value_or(0);
                if (fault.empty() && (qty < 1 || qty > kMaxImportQty))
                    fault = "Invalid Value for Quantity.";
                if (!fault.empty()) {
                    m_secondPass += l.name + ": " + fault + "\r";
                    continue;
                }
                Catalog->FindPart(l.name);
                appendPart(l, [&](const std::string &entry) { m_secondPass += entry + "\r"; });
            }
        }
    } catch (...) {
        boxes.release();
        throw;
    }
    boxes.release();

    Quote->pAppendImportedParts(parts);
    if (partsAppended)
        partsAppended();

    const std::string quoteNo = std::to_string(Quote->fGetQuoteNo());
    const std::string file = InFileName.string();
    const auto log = [&](const std::string &what) {
        if (!CL)
            return;
        // The parts are in the room by now: a log that cannot be written does not undo that.
        try {
            CL->pWriteLog(DealerId, what + " for Quote # " + quoteNo + " * File => " + file, 7);
        } catch (const std::exception &e) {
            qWarning("the activity log could not be written: %s", e.what());
        }
    };
    if (m_errors.empty()) {
        ui::prompts().information("Cabinets/Parts Import Complete!");
        log("Import Successful");
        return;
    }
    log("Import had Errors");
    ui::prompts().information("Cabinets/Parts Import Complete!");
    if (showImportReport)
        showImportReport(m_errors);
}

} // namespace pricing
