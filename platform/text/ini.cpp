/*
 * Parses profile text into a list of Line records that keep each original line as written, tagged
 * as a section header, a key line or neither. Every lookup chains findSection, sectionEnd and
 * findKey, linear scans that compare trimmed names without ASCII case, so the first of any
 * duplicates wins. Writers check names and values before touching the list, then rewrite or insert
 * Line records in place. toText joins the raw lines with the line ending chosen at parse time.
 */
#include "platform/text/ini.h"

#include "platform/text/numbers.h"
#include "platform/text/strings.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace text {

namespace {

// A name that would change the file's structure when written cannot be stored.
void checkName(std::string_view what, std::string_view name)
{
    // The first-character checks use the trimmed name because parse trims before classifying, so a
    // name starting with "[" or ";" would read back as a header or a comment. "=", "]" and line
    // breaks are searched for in the whole name because each would split or cut the line on
    // rereading.
    const std::string_view trimmed = trimBlanks(name);
    if (trimmed.empty() || trimmed.front() == '[' || trimmed.front() == ';' ||
        name.find_first_of("=]\r\n") != std::string_view::npos)
        throw std::invalid_argument("INI " + std::string(what) + " name not storable: \"" +
                                    std::string(name) + "\"");
}

// A value may hold "=", ";" or quotes, because readString takes everything after the first "=";
// only a line break would start a new line.
void checkValue(std::string_view value)
{
    if (value.find_first_of("\r\n") != std::string_view::npos)
        throw std::invalid_argument("INI value with a line break cannot be stored");
}

} // namespace

IniFile::IniFile(std::filesystem::path path) : m_path(std::move(path))
{
    // Binary mode keeps "\r" so parse can detect CRLF files. A failed open leaves m_lines empty.
    std::ifstream in(m_path, std::ios::binary);
    if (in) {
        std::ostringstream content;
        content << in.rdbuf();
        parse(content.str());
    }
}

IniFile IniFile::fromText(std::string_view content)
{
    IniFile ini;
    ini.parse(content);
    return ini;
}

void IniFile::parse(std::string_view content)
{
    m_lines.clear();
    // One line ending is used for the whole text: a single CRLF anywhere makes every line written
    // back end in CRLF.
    m_eol = content.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    if (content.substr(0, 3) == "\xEF\xBB\xBF") // UTF-8 byte-order mark
        content.remove_prefix(3);
    while (!content.empty()) {
        // When no "\n" remains, substr(0, npos) takes the rest and the remainder is consumed
        // whole, so a last line without a line ending is still kept; "a\n" yields one line,
        // "a\n\n" two.
        auto nl = content.find('\n');
        std::string_view raw = content.substr(0, nl);
        content.remove_prefix(nl == std::string_view::npos ? content.size() : nl + 1);
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        Line line;
        line.raw = std::string(raw);
        const std::string_view t = trimBlanks(raw);
        // A header without "]" is still a section named by the rest of the line ("[Main" is
        // "Main"); text after "]" is ignored ("[A] x" is "A").
        if (!t.empty() && t.front() == '[') {
            const auto close = t.find(']');
            line.isSection = true;
            line.section = std::string(trimBlanks(
                t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
        } else if (!t.empty() && t.front() != ';') {
            const auto eq = t.find('=');
            // eq > 0 on the trimmed text means a line beginning with "=" gets no key and is kept
            // as an other line.
            if (eq != std::string_view::npos && eq > 0) {
                line.isKey = true;
                line.key = std::string(trimBlanks(t.substr(0, eq)));
            }
        }
        m_lines.push_back(std::move(line));
    }
}

long IniFile::findSection(std::string_view section) const
{
    const std::string_view name = trimBlanks(section);
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].isSection && iequals(m_lines[i].section, name))
            return long(i);
    return -1;
}

// For the last section this is m_lines.size(); callers use it as an exclusive bound.
long IniFile::sectionEnd(long header) const
{
    long i = header + 1;
    while (i < long(m_lines.size()) && !m_lines[i].isSection)
        ++i;
    return i;
}

long IniFile::findKey(long header, std::string_view key) const
{
    // Lets callers chain findKey(findSection(...)) without checking the -1 in between.
    if (header < 0)
        return -1;
    const std::string_view name = trimBlanks(key);
    const long end = sectionEnd(header);
    for (long i = header + 1; i < end; ++i)
        if (m_lines[i].isKey && iequals(m_lines[i].key, name))
            return i;
    return -1;
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const
{
    const long i = findKey(findSection(section), key);
    if (i < 0)
        return std::string(defaultValue);
    const std::string &raw = m_lines[i].raw;
    // find('=') cannot fail, since only lines with "=" become key lines; the value starts after
    // the first "=", so "a=b=c" reads "b=c", and "\"x" keeps its single quote.
    std::string_view value = trimBlanks(std::string_view(raw).substr(raw.find('=') + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

long long IniFile::readInteger(std::string_view section, std::string_view key,
                               long long defaultValue) const
{
    if (!valueExists(section, key))
        return defaultValue;
    // readString trims, so " 12 " gives 12; "0x1F" gives 31; "12abc" gives the default.
    return parseInteger(readString(section, key, "")).value_or(defaultValue);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool defaultValue) const
{
    // Any non-zero value such as "2" or "-1" reads true.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::sectionExists(std::string_view section) const
{
    return findSection(section) >= 0;
}

bool IniFile::valueExists(std::string_view section, std::string_view key) const
{
    return findKey(findSection(section), key) >= 0;
}

std::vector<std::string> IniFile::sections() const
{
    std::vector<std::string> names;
    for (const Line &line : m_lines)
        if (line.isSection)
            names.push_back(line.section);
    return names;
}

std::vector<std::string> IniFile::keys(std::string_view section) const
{
    std::vector<std::string> names;
    const long header = findSection(section);
    if (header < 0)
        return names;
    const long end = sectionEnd(header);
    for (long i = header + 1; i < end; ++i)
        if (m_lines[i].isKey && findKey(header, m_lines[i].key) == i) // first of duplicates
            names.push_back(m_lines[i].key);
    return names;
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    // All checks run before ensureSection, so a rejected call leaves the lines unchanged.
    checkName("section", section);
    checkName("key", key);
    checkValue(value);
    ensureSection(section);
    const long header = findSection(section);
    const long existing = findKey(header, key);
    if (existing >= 0) {
        Line &line = m_lines[existing];
        // The key keeps its spelling from the file but loses the blanks around "=": "  Port = 80"
        // becomes "Port=8080".
        line.raw = line.key + "=" + std::string(value);
        return;
    }
    // After the section's last key (or its header), so trailing blank lines and comments that
    // introduce the next section stay where they are.
    long insertAt = header + 1;
    const long end = sectionEnd(header);
    // Example: header at 0, key at 1, blank at 2, comment at 3, next header at 4 gives insertAt 2.
    for (long i = header + 1; i < end; ++i)
        if (m_lines[i].isKey)
            insertAt = i + 1;
    Line line;
    line.isKey = true;
    line.key = std::string(trimBlanks(key));
    line.raw = line.key + "=" + std::string(value);
    m_lines.insert(m_lines.begin() + insertAt, std::move(line));
}

void IniFile::ensureSection(std::string_view section)
{
    checkName("section", section);
    if (findSection(section) >= 0)
        return;
    Line head;
    head.isSection = true;
    head.section = std::string(trimBlanks(section));
    // The header is written without blanks and appended after the last line, after any trailing
    // comments.
    head.raw = "[" + head.section + "]";
    m_lines.push_back(std::move(head));
}

void IniFile::writeInteger(std::string_view section, std::string_view key, long long value)
{
    writeString(section, key, formatInteger(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value)
{
    writeString(section, key, value ? "1" : "0");
}

bool IniFile::deleteKey(std::string_view section, std::string_view key)
{
    const long i = findKey(findSection(section), key);
    if (i < 0)
        return false;
    // Only the first matching line goes; a later duplicate of the key then becomes the one read.
    m_lines.erase(m_lines.begin() + i);
    return true;
}

bool IniFile::eraseSection(std::string_view section)
{
    const long header = findSection(section);
    if (header < 0)
        return false;
    // Comments just before the next header belong to this range and are erased with it.
    m_lines.erase(m_lines.begin() + header, m_lines.begin() + sectionEnd(header));
    return true;
}

std::string IniFile::toText() const
{
    std::string out;
    for (const Line &line : m_lines) {
        out += line.raw;
        // Each line, the last included, gets m_eol, so the text always ends with a line ending.
        out += m_eol;
    }
    return out;
}

} // namespace text
