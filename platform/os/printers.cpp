// The printer part of the os seam, on CUPS: the queues come from the scheduler, the user's
// default is the "Default" line of the user's own options file, which CUPS reads for this
// user only (the system's default in /etc/cups stays as it is).

#include "platform/os/env.h"

#include "platform/text/strings.h"

#include <cups/cups.h>

#include <cstdlib>
#include <sstream>
#include <sys/stat.h>

namespace os {

namespace {

// The first word of an options-file line ("Default", "Dest") and the queue name after it,
// without its "/instance"; the rest of the line is the queue's options.
struct OptionsLine
{
    std::string keyword;
    std::string queue;
    std::string options;
};

OptionsLine parseLine(const std::string &line)
{
    std::istringstream in(line);
    OptionsLine parsed;
    std::string dest;
    in >> parsed.keyword >> dest;
    parsed.queue = dest.substr(0, dest.find('/'));
    std::getline(in >> std::ws, parsed.options);
    return parsed;
}

std::vector<std::string> lines(const std::string &content)
{
    std::vector<std::string> out = text::split(content, '\n');
    if (!out.empty() && out.back().empty())
        out.pop_back();
    return out;
}

} // namespace

bool isPrinterName(std::string_view name)
{
    if (name.empty() || name.size() > 127)
        return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7F || c == '/' || c == '\\' || c == '#')
            return false;
    }
    return true;
}

std::vector<PrinterQueue> Env::printerQueues()
{
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    std::vector<PrinterQueue> queues;
    for (int i = 0; i < count; ++i)
        if (!dests[i].instance)
            queues.push_back({dests[i].name, dests[i].is_default != 0});
    cupsFreeDests(count, dests);
    return queues;
}

fs::path Env::userPrinterOptionsFile()
{
    const char *home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/") / ".cups" / "lpoptions";
}

std::string Env::defaultPrinter()
{
    const std::vector<PrinterQueue> queues = printerQueues();
    const auto listed = [&queues](const std::string &name) {
        for (const PrinterQueue &q : queues)
            if (q.name == name)
                return true;
        return false;
    };
    if (const auto content = readFile(userPrinterOptionsFile()))
        for (const std::string &line : lines(*content)) {
            const OptionsLine parsed = parseLine(line);
            if (text::iequals(parsed.keyword, "Default") && listed(parsed.queue))
                return parsed.queue;
        }
    for (const PrinterQueue &q : queues)
        if (q.isDefault)
            return q.name;
    return std::string();
}

void Env::setUserDefaultPrinter(const std::string &name)
{
    const fs::path file = userPrinterOptionsFile();
    if (!isPrinterName(name))
        throw OsError("not a printer name: \"" + name + "\"", file);
    std::vector<std::string> kept;
    std::string options;
    for (const std::string &line : lines(readFile(file).value_or(std::string()))) {
        OptionsLine parsed = parseLine(line);
        const bool isDefault = text::iequals(parsed.keyword, "Default");
        if (parsed.queue == name && line.find('/') == std::string::npos &&
            (isDefault || text::iequals(parsed.keyword, "Dest"))) {
            options = parsed.options;
            continue;
        }
        kept.push_back(isDefault ? "Dest" + line.substr(parsed.keyword.size()) : line);
    }
    std::string content = "Default " + name + (options.empty() ? "" : " " + options) + "\n";
    for (const std::string &line : kept)
        content += line + "\n";
    ::mkdir(file.parent_path().c_str(), 0700); // an existing folder is fine
    writeFileAtomic(file, content);
}

} // namespace os
