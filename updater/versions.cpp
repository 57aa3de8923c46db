#include "updater/versions.h"

#include "platform/text/strings.h"

#include <cctype>

namespace updater {
namespace {

struct Part
{
    std::string_view digits; // without leading zeros
    std::string letters;     // upper-cased
};

// The next part of `text` from `pos` (moved past its dot); "0" once the text is used up.
Part nextPart(std::string_view text, std::size_t &pos)
{
    const std::size_t dot = std::min(text.find('.', pos), text.size());
    std::string_view part = pos < text.size() ? text.substr(pos, dot - pos) : std::string_view();
    pos = dot + 1;
    std::size_t n = 0;
    while (n < part.size() && std::isdigit(static_cast<unsigned char>(part[n])))
        ++n;
    std::string_view digits = part.substr(0, n);
    while (!digits.empty() && digits.front() == '0')
        digits.remove_prefix(1);
    return {digits, text::toUpper(std::string(part.substr(n)))};
}

} // namespace

int compareProgramVersions(std::string_view a, std::string_view b)
{
    std::size_t pa = 0, pb = 0;
    while (pa < a.size() || pb < b.size()) {
        const Part x = nextPart(a, pa);
        const Part y = nextPart(b, pb);
        // Numbers of any length: the longer one is larger, else the digits decide.
        if (x.digits.size() != y.digits.size())
            return x.digits.size() < y.digits.size() ? -1 : 1;
        if (const int c = x.digits.compare(y.digits))
            return c;
        if (const int c = x.letters.compare(y.letters))
            return c;
    }
    return 0;
}

} // namespace updater
