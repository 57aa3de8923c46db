/*
 * Reads and writes the qdc.ini switches in kQdcSwitches order, together with the note-pad line
 * count. Writing sets all thirteen keys and then replaces the file in one step with the ini's full
 * text.
 */
#include "pricing/setup/qdc_preferences.h"

#include "platform/os/env.h"
#include "platform/text/ini.h"

namespace pricing {

namespace {

constexpr const char *kNotePad = "NOTEPAD";
constexpr const char *kLineCount = "LINECOUNT";

// A whole number 1-20 written in plain digits, else "1".
std::string checkedLineCount(const std::string &text)
{
    // For example, "07" gives "7", while "0" and "21" give "1", and "-3" and "abc" fail the digit
    // test. Allowing at most two digits keeps stoi in range.
    if (text.empty() || text.size() > 2 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return "1";
    const int value = std::stoi(text);
    return value >= kMinNotePadLines && value <= kMaxNotePadLines ? std::to_string(value) : "1";
}

} // namespace

QdcPreferences readQdcPreferences(const std::filesystem::path &file)
{
    const text::IniFile ini(file);
    QdcPreferences preferences;
    for (std::size_t i = 0; i < kQdcSwitches.size(); ++i)
        preferences.ticked[i] =
            ini.readString(kQdcSwitches[i].section, kQdcSwitches[i].key, "False") == "True";
    // The count is read through checkedLineCount, so anything outside 1-20 comes back as "1".
    preferences.lineCount = checkedLineCount(ini.readString(kNotePad, kLineCount, "1"));
    return preferences;
}

void writeQdcPreferences(const std::filesystem::path &file, const QdcPreferences &preferences)
{
    text::IniFile ini(file);
    for (std::size_t i = 0; i < kQdcSwitches.size(); ++i)
        ini.writeString(kQdcSwitches[i].section, kQdcSwitches[i].key,
                        preferences.ticked[i] ? "True" : "False");
    ini.writeString(kNotePad, kLineCount, preferences.lineCount);
    os::env().writeFileAtomic(file, ini.toText());
}

} // namespace pricing
