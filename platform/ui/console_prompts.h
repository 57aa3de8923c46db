#pragma once

// Prompts for a program without a display: every message and question is written to a stream
// (standard error by default) as one line "<Kind>: <text>" with line breaks shown as " / ";
// questions take their default answer, input boxes are cancelled, and a modal dialog is
// rejected without being shown. Nothing waits for a person.

#include "platform/ui/prompts.h"

#include <iosfwd>

namespace ui {

class ConsolePrompts : public Prompts
{
public:
    ConsolePrompts();                           // writes to std::cerr
    explicit ConsolePrompts(std::ostream &out); // the stream must outlive the service

    void message(MessageKind kind, std::string_view text) override;
    Answer confirm(std::string_view text, Answer defaultAnswer = Answer::Yes) override;
    std::optional<std::string> input(std::string_view caption, std::string_view prompt,
                                     std::string_view value, bool masked = false) override;
    int runModal(QDialog &dialog) override;

private:
    std::ostream *m_out;
};

} // namespace ui
