#pragma once

// The parts import without its window: a comma-separated part list or a 20-20 tab-separated
// export becomes cabinets appended to the current room of the quote store, with their
// modifications and finished ends. The file is read once; every part and modification row is
// built in memory, the modifications through the modifications dialog's unit in import mode,
// and written in one transaction at the end, so a failure anywhere leaves the room as it was.
//
// Needs the globals Catalog (with its 2020Conversion table open), Quote (on the room) and CL.

#include <filesystem>
#include <functional>
#include <string>

namespace pricing {

class ModsEditor;

class PartsImport
{
public:
    explicit PartsImport(ModsEditor &editor) : m_editor(editor) {}

    // The import error report (the import's numbered error list); empty: not printed.
    std::function<void(const std::string &InMessage)> showImportReport;
    // Called once the parts are in the room, before the import's messages: the room's views
    // show them while the dealer reads the messages and the report.
    std::function<void()> partsAppended;
    // The current user id for the activity log.
    std::string DealerId;

    // InType "CabVis" (comma-separated, fixed columns) or "2020" (the dealer row's column
    // positions); InChar the separator. Raises std::runtime_error (or the table layer's
    // errors) for a file that cannot be read, a line with too few fields, a negative
    // position, a malformed number in a size, and any database error; the room is then
    // unchanged and the modifications dialog has left import mode.
    void pImportCSVParts(const std::filesystem::path &InFileName, const std::string &InType,
                         char InChar);

    // The error list of the last import, and the second pass's own check messages.
    const std::string &errors() const { return m_errors; }
    const std::string &secondPassMessages() const { return m_secondPass; }

    // The metal-door style and insert name of a modification whose code contains "MTLD"
    // (the comment holds style, "_" and insert code); both unchanged otherwise.
    static void pGetMtlDoorStyleColor(const std::string &InModCode, const std::string &InComment,
                                      std::string &OutStyle, std::string &OutColor);

private:
    ModsEditor &m_editor;
    std::string m_errors;
    std::string m_secondPass;
};

} // namespace pricing
