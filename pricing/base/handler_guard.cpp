#include "pricing/base/handler_guard.h"

#include "catalog/catalog.h"
#include "platform/db/error.h"
#include "platform/text/strings.h"
#include "platform/ui/prompts.h"
#include "pricing/base/main_services.h"
#include "quotes/activitylog.h"
#include "quotes/quote.h"
#include "quotes/quoteerrors.h"
#include "quotes/userid.h"

#include <QApplication>
#include <QtGlobal>

#include <filesystem>
#include <system_error>

namespace pricing {

namespace {

bool sameFolder(const std::filesystem::path &a, const std::filesystem::path &b)
{
    std::error_code ec;
    return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, ec);
}

// "quote table", "catalog table" or "table", by the folder the file lies in.
std::string tableKind(const std::filesystem::path &file)
{
    const std::filesystem::path folder = file.parent_path();
    if (Quote && (sameFolder(folder, Quote->Headers.directory()) ||
                  sameFolder(folder, Quote->tUserInfo.directory())))
        return "quote table";
    if (Catalog && sameFolder(folder, Catalog->directory()))
        return "catalog table";
    return "table";
}

// What went wrong, as the dealer can act on it.
const char *reason(const db::Error &e)
{
    if (dynamic_cast<const db::TableNotFound *>(&e))
        return " could not be opened: the file is missing.";
    if (dynamic_cast<const db::BadPassword *>(&e))
        return " could not be opened: the file is damaged, or not locked with the table password.";
    if (dynamic_cast<const db::DiskFull *>(&e))
        return " could not be written: the disk is full. Make room on it and try again.";
    if (dynamic_cast<const db::Busy *>(&e))
        return " could not be read or written: another workstation is using it.";
    if (dynamic_cast<const db::IoError *>(&e))
        return " could not be read or written: the disk or its folder refused it (full, "
               "read-only or not readable).";
    if (dynamic_cast<const db::UniqueViolation *>(&e))
        return " could not take the row: it holds a row with the same key.";
    return nullptr;
}

// Whether an error's context is a table file: the others name a statement or a folder, which
// never stand in a message for a table's name.
bool namesTableFile(const std::string &context)
{
    return text::iequals(std::filesystem::path(context).extension().string(), ".ADT");
}

// The state of the main window, while there is one.
MainState *g_windowState = nullptr;

void logTechnical(const std::string &text)
{
    qWarning("%s", text.c_str());
    const MainState *state = g_windowState;
    const std::string user = state ? state->CurrentUserId : std::string();
    if (!CL || !quotes::isUserId(user))
        return;
    try {
        CL->pWriteLog(user, text, 0);
    } catch (const std::exception &e) {
        qWarning("the activity log could not be written: %s", e.what());
    }
}

void show(const std::string &message, const std::string &technical)
{
    logTechnical(technical);
    try {
        ui::prompts().error(message);
    } catch (const std::exception &e) {
        qWarning("the error could not be shown: %s", e.what());
    }
    // A start that failed half-way leaves the window without its tables: the program ends,
    // and the destroy handler leaves the tables alone.
    MainState *state = g_windowState;
    if (state && state->FirstActivation && !state->StartUpFailed) {
        state->StartUpFailed = true;
        QApplication::exit(1);
    }
}

} // namespace

void setGuardedState(MainState *state)
{
    g_windowState = state;
}

std::string dealerMessage(const std::exception &e)
{
    // The quote store names its own tables.
    if (dynamic_cast<const quotes::QuoteTableError *>(&e))
        return e.what();
    const auto *table = dynamic_cast<const db::Error *>(&e);
    if (!table || table->context().empty())
        return e.what();
    const std::string &context = table->context();
    const char *why = reason(*table);
    if (namesTableFile(context)) {
        if (!why)
            return e.what();
        const std::filesystem::path file(context);
        return "The " + tableKind(file) + " " + file.stem().string() + why;
    }
    // A statement is no text for the dealer: the error without it.
    if (why)
        return std::string("A table") + why;
    std::string text = e.what();
    const std::string shown = " (" + context + ")";
    if (text.ends_with(shown))
        text.erase(text.size() - shown.size());
    return text;
}

void handlerFailed(const std::exception &e)
{
    std::string message;
    try {
        message = dealerMessage(e);
    } catch (...) {
        message = e.what();
    }
    show(message, e.what());
}

void handlerFailed()
{
    show("An unexpected error occurred.", "an error that is no std::exception");
}

} // namespace pricing
