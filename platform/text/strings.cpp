/*
 * Byte-string helpers: ASCII case mapping and case-blind comparison, trimming, word lookup by a
 * set of delimiters, fixed-width padding and cutting, 1-based substring and search, and replacing
 * and splitting. All case work goes through upperChar and lowerChar. These change only the ASCII
 * letters, so UTF-8 bytes pass through unchanged. extractWord and wordPosition share findWord, so
 * they always agree on which run is the n-th word. Every function takes a string_view and leaves
 * it untouched; each returns a new string, except trimBlanks, which returns a narrowed view of its
 * input.
 */
#include "platform/text/strings.h"

#include <algorithm>

namespace text {

namespace {

char upperChar(char c)
{
    // Only the 26 ASCII lower-case letters move; every other byte, including those of multi-byte
    // UTF-8 characters, is returned as it is.
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}
char lowerChar(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}
bool isTrimmed(char c)
{
    // The byte is compared as unsigned so that UTF-8 bytes (0x80 and above) are never trimmed; a
    // signed plain char would make them negative and so "<= ' '".
    return static_cast<unsigned char>(c) <= ' ';
}

// The 0-based start and the length of the n-th word, or npos.
std::pair<std::size_t, std::size_t> findWord(int n, std::string_view s, std::string_view delimiters)
{
    std::size_t i = 0;
    int count = 0;
    // Each pass skips delimiters to the start of a word, then finds its end; for n < 1 the loop
    // never runs and npos is returned. Example: n = 2, s = "ab  cd", delimiters " " finds "ab" at
    // 0, then "cd" at start 4 with length 2.
    while (n >= 1) {
        i = s.find_first_not_of(delimiters, i);
        if (i == std::string_view::npos)
            break;
        std::size_t end = s.find_first_of(delimiters, i);
        if (end == std::string_view::npos)
            end = s.size();
        if (++count == n)
            return {i, end - i};
        i = end;
    }
    return {std::string_view::npos, 0};
}

} // namespace

std::string toUpper(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), upperChar);
    return out;
}

std::string toLower(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), lowerChar);
    return out;
}

int icompare(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Bytes are compared as unsigned, so UTF-8 bytes sort above ASCII, as with strcmp.
        const unsigned char x = upperChar(a[i]), y = upperChar(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When every common character is equal, the shorter text sorts first, so "ab" < "ABC".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool iequals(std::string_view a, std::string_view b)
{
    // Texts of different lengths are rejected by the size test alone, without running the loop.
    return a.size() == b.size() && icompare(a, b) == 0;
}

bool istartsWith(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && iequals(s.substr(0, prefix.size()), prefix);
}

std::string trimLeft(std::string_view s)
{
    const auto it = std::find_if_not(s.begin(), s.end(), isTrimmed);
    return std::string(it, s.end());
}

std::string trimRight(std::string_view s)
{
    const auto it = std::find_if_not(s.rbegin(), s.rend(), isTrimmed);
    // base() of the reverse iterator points one past the last kept byte; for an all-blank text it
    // is s.begin(), which gives "".
    return std::string(s.begin(), it.base());
}

std::string trim(std::string_view s)
{
    return trimLeft(trimRight(s));
}

std::string_view trimBlanks(std::string_view s)
{
    // Only blanks and tabs are dropped here; unlike trim, a line break or other control character
    // at an end stays.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

int wordCount(std::string_view s, std::string_view delimiters)
{
    int count = 0;
    std::size_t i = 0;
    while ((i = s.find_first_not_of(delimiters, i)) != std::string_view::npos) {
        ++count;
        // Jumps to the end of the current word; when that is npos, the next find_first_not_of from
        // npos finds nothing and the loop ends.
        i = s.find_first_of(delimiters, i);
    }
    return count;
}

std::string extractWord(int n, std::string_view s, std::string_view delimiters)
{
    const auto [start, length] = findWord(n, s, delimiters);
    return start == std::string_view::npos ? std::string() : std::string(s.substr(start, length));
}

int wordPosition(int n, std::string_view s, std::string_view delimiters)
{
    const auto start = findWord(n, s, delimiters).first;
    // The 0-based start becomes 1-based, so a word at the very start gives 1 and 0 is free to mean
    // none.
    return start == std::string_view::npos ? 0 : int(start) + 1;
}

std::string charStr(char ch, int n)
{
    // A zero or negative count gives an empty string; padRight and padLeft rely on this for a text
    // already as wide as width or wider.
    return n > 0 ? std::string(std::size_t(n), ch) : std::string();
}

std::string padRight(std::string_view s, int width, char fill)
{
    return std::string(s) + charStr(fill, width - int(s.size()));
}

std::string padLeft(std::string_view s, int width, char fill)
{
    return charStr(fill, width - int(s.size())) + std::string(s);
}

std::string fixedWidth(std::string_view s, int width)
{
    // left cuts a longer text to width first, so padRight only ever pads; with width 3, "abcd"
    // gives "abc" and "a" gives "a" plus two blanks.
    return padRight(left(s, width), width);
}

std::string center(std::string_view s, int width)
{
    const int spare = width - int(s.size());
    if (spare <= 0)
        return std::string(s);
    // The smaller half goes on the left: width 7 and "ab" give spare 5, so 2 blanks on the left
    // and 3 on the right.
    return charStr(' ', spare / 2) + std::string(s) + charStr(' ', spare - spare / 2);
}

std::string left(std::string_view s, int n)
{
    // substr clamps a length that runs past the end, so a shorter text is returned whole.
    return n <= 0 ? std::string() : std::string(s.substr(0, std::size_t(n)));
}

std::string right(std::string_view s, int n)
{
    if (n <= 0)
        return std::string();
    // Example: s = "abcdef" and n = 2 start at index 4, giving "ef".
    return std::size_t(n) >= s.size() ? std::string(s) : std::string(s.substr(s.size() - n));
}

std::string copy(std::string_view s, int pos, int count)
{
    if (pos < 1)
        pos = 1;
    // A pos past the end is caught here, before substr, which throws for a start greater than the
    // size; a count past the end is clamped by substr, so copy("abcdef", 3, 10) gives "cdef".
    if (count <= 0 || std::size_t(pos) > s.size())
        return std::string();
    return std::string(s.substr(std::size_t(pos - 1), std::size_t(count)));
}

int pos(std::string_view needle, std::string_view s, int from)
{
    if (from < 1)
        from = 1;
    // An empty needle, or a from past the last character, gives 0.
    if (needle.empty() || std::size_t(from) > s.size())
        return 0;
    // Example: pos("cd", "abcdcd", 2) searches from index 1, finds index 2 and returns 3.
    const auto i = s.find(needle, std::size_t(from - 1));
    return i == std::string_view::npos ? 0 : int(i) + 1;
}

std::string replaceCharAt(std::string_view s, int pos, char ch)
{
    std::string out(s);
    // Positions outside 1..size leave the copy unchanged.
    if (pos >= 1 && std::size_t(pos) <= out.size())
        out[std::size_t(pos - 1)] = ch;
    return out;
}

std::string replaceAll(std::string_view s, std::string_view from, std::string_view to)
{
    // An empty from would match at every position without advancing, so the text is returned
    // unchanged instead.
    if (from.empty())
        return std::string(s);
    std::string out;
    std::size_t i = 0;
    // Each search restarts just after the replaced match, so matches never overlap and the
    // inserted text is never searched again: replaceAll("aaa", "aa", "b") gives "ba".
    for (std::size_t hit; (hit = s.find(from, i)) != std::string_view::npos;
         i = hit + from.size()) {
        out.append(s.substr(i, hit - i));
        out.append(to);
    }
    out.append(s.substr(i));
    return out;
}

std::string removeChar(std::string_view s, char ch)
{
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (c != ch)
            out += c;
    return out;
}

std::vector<std::string> split(std::string_view s, char separator)
{
    std::vector<std::string> parts;
    std::size_t i = 0;
    for (std::size_t hit; (hit = s.find(separator, i)) != std::string_view::npos; i = hit + 1)
        parts.emplace_back(s.substr(i, hit - i));
    // The part after the last separator is always added, so n separators give n + 1 fields, and a
    // trailing separator gives a trailing empty field.
    parts.emplace_back(s.substr(i));
    return parts;
}

std::string join(const std::vector<std::string> &parts, std::string_view separator)
{
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out.append(separator);
        out.append(parts[i]);
    }
    return out;
}

} // namespace text
