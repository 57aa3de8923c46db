/*
 * A prompt service that writes each prompt as one line to a stream and answers at once without
 * waiting. confirm returns its default answer, input is reported as cancelled without showing its
 * starting value, and runModal rejects the dialog without showing it. oneLine flattens every line
 * break so that each prompt stays on a single line of the log.
 */
#include "platform/ui/console_prompts.h"

#include <QDialog>

#include <iostream>

namespace ui {

namespace {

// One line per prompt: line breaks ("\r", "\n", "\r\n") become " / ".
std::string oneLine(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // A "\r\n" pair counts as one break and gives one " / ", not two.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += " / ";
        } else {
            out += c;
        }
    }
    return out;
}

const char *answerName(Answer a)
{
    return a == Answer::Yes ? "Yes" : "No";
}

} // namespace

// Standard error by default, so prompt lines stay out of the program's standard output.
ConsolePrompts::ConsolePrompts() : m_out(&std::cerr) {}

ConsolePrompts::ConsolePrompts(std::ostream &out) : m_out(&out) {}

void ConsolePrompts::message(MessageKind kind, std::string_view text)
{
    *m_out << kindName(kind) << ": " << oneLine(text) << std::endl;
}

Answer ConsolePrompts::confirm(std::string_view text, Answer defaultAnswer)
{
    *m_out << "Question: " << oneLine(text) << " [Yes/No] -> " << answerName(defaultAnswer)
           << std::endl;
    return defaultAnswer;
}

std::optional<std::string> ConsolePrompts::input(std::string_view caption, std::string_view prompt,
                                                 std::string_view, bool)
{
    // The starting value is not written: an input box may hold a password.
    *m_out << "Input: " << oneLine(caption) << " / " << oneLine(prompt) << " -> cancelled"
           << std::endl;
    return std::nullopt;
}

int ConsolePrompts::runModal(QDialog &dialog)
{
    *m_out << "Dialog: " << dialog.windowTitle().toStdString() << " -> cancelled" << std::endl;
    // Rejected is also what a dialog closed by cancelling returns, so callers take their cancel
    // path.
    return QDialog::Rejected;
}

} // namespace ui
