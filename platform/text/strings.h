#pragma once

// Word and fixed-length string helpers. Strings are bytes (UTF-8 passes through untouched);
// case rules are ASCII only, as the stored codes and names are ASCII. Positions given as
// "1-based" count the first character as 1, as the stored codes' positions are counted;
// everything else is 0-based C++.

#include <string>
#include <string_view>
#include <vector>

namespace text {

// ---- case --------------------------------------------------------------------------------
std::string toUpper(std::string_view s);
std::string toLower(std::string_view s);
bool iequals(std::string_view a, std::string_view b);
bool istartsWith(std::string_view s, std::string_view prefix);
// <0, 0, >0 like strcmp, ignoring ASCII case.
int icompare(std::string_view a, std::string_view b);

// ---- trimming ----------------------------------------------------------------------------
// Trim drops blanks and control characters (every byte <= ' ') at the ends.
std::string trim(std::string_view s);
std::string trimLeft(std::string_view s);
std::string trimRight(std::string_view s);
// Blanks and tabs only dropped at the ends (the profile and number rules), as a view of `s`.
std::string_view trimBlanks(std::string_view s);

// ---- words (a word is a maximal run of characters not in `delimiters`) -------------------
// Number of words: wordCount("  a,,b c ", " ,") == 3; an empty text has 0.
int wordCount(std::string_view s, std::string_view delimiters);
// The n-th word (1-based); "" when there are fewer than n words or n < 1.
std::string extractWord(int n, std::string_view s, std::string_view delimiters);
// 1-based position of the first character of the n-th word; 0 when there is none.
int wordPosition(int n, std::string_view s, std::string_view delimiters);

// ---- fixed-length strings ----------------------------------------------------------------
// `n` copies of `ch`.
std::string charStr(char ch, int n);
// Pads with `fill` on the right up to `width`; a longer text is returned whole.
std::string padRight(std::string_view s, int width, char fill = ' ');
// Pads with `fill` on the left up to `width`; a longer text is returned whole.
std::string padLeft(std::string_view s, int width, char fill = ' ');
// Cut to `width` or padded with blanks on the right to exactly `width`.
std::string fixedWidth(std::string_view s, int width);
// Centred in `width` (the odd blank goes to the right); a longer text is returned whole.
std::string center(std::string_view s, int width);
// The first `n` characters (all when shorter; "" for n <= 0).
std::string left(std::string_view s, int n);
// The last `n` characters (all when shorter; "" for n <= 0).
std::string right(std::string_view s, int n);
// Up to `count` characters from 1-based position `pos`, clamped to the text (Copy rule:
// pos < 1 counts as 1, pos past the end gives "").
std::string copy(std::string_view s, int pos, int count);
// 1-based position of the first `needle` in `s` at or after 1-based `from`; 0 when none.
int pos(std::string_view needle, std::string_view s, int from = 1);
// `s` with the 1-based character at `pos` replaced by `ch`; unchanged when `pos` is outside.
std::string replaceCharAt(std::string_view s, int pos, char ch);

// ---- replacing and splitting -------------------------------------------------------------
// Every occurrence of `from` (non-empty) replaced by `to`.
std::string replaceAll(std::string_view s, std::string_view from, std::string_view to);
// `s` without any occurrence of `ch`.
std::string removeChar(std::string_view s, char ch);
// Fields between separators, empty fields kept ("a,,b" -> a, "", b; "" -> one empty field).
std::vector<std::string> split(std::string_view s, char separator);
// Fields joined with `separator`.
std::string join(const std::vector<std::string> &parts, std::string_view separator);

} // namespace text
