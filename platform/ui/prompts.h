#pragma once

// The prompt service. Every message box, confirmation, input box and modal dialog of both
// programs goes through ui::prompts(), so that
//  - the desktop program shows Qt boxes (QtPrompts),
//  - the batch program without a display writes to standard error (ConsolePrompts),
//  - tests answer from a script and fail on any prompt they did not expect (ScriptedPrompts).
// Texts are UTF-8. A "\r" or "\n" in a text starts a new line. Main thread only.

#include <optional>
#include <string>
#include <string_view>

class QDialog;

namespace ui {

// The kind of a message box: its icon and, for the console, its prefix.
enum class MessageKind {
    Plain, // a plain message box with an OK button
    Information,
    Warning,
    Error,
};

enum class Answer { Yes, No };

class Prompts
{
public:
    virtual ~Prompts() = default;

    // Shows `text` and waits until it is acknowledged.
    virtual void message(MessageKind kind, std::string_view text) = 0;
    // The same for a text whose lines are lined up in columns with blanks: shown in a
    // fixed-pitch font so the columns stay lined up. Services without fonts show it as a
    // message.
    virtual void messageInColumns(MessageKind kind, std::string_view text) { message(kind, text); }
    // Asks a Yes/No question; `defaultAnswer` is the focused button (and the console's answer).
    virtual Answer confirm(std::string_view text, Answer defaultAnswer = Answer::Yes) = 0;
    // An input box with a caption, a prompt and a starting value. Returns the entered text, or
    // empty when cancelled. `masked` shows "*" per character (passwords, access codes).
    virtual std::optional<std::string> input(std::string_view caption, std::string_view prompt,
                                             std::string_view value, bool masked = false) = 0;
    // Runs a dialog modally and returns its result (QDialog::Accepted / Rejected, or a value
    // the dialog gave done()). The dialog is not deleted.
    virtual int runModal(QDialog &dialog) = 0;
    // The system's warning sound (a refused action that shows no message).
    virtual void beep();

    // Shorthands.
    void showMessage(std::string_view text) { message(MessageKind::Plain, text); }
    void information(std::string_view text) { message(MessageKind::Information, text); }
    void warning(std::string_view text) { message(MessageKind::Warning, text); }
    void error(std::string_view text) { message(MessageKind::Error, text); }
    bool confirmYes(std::string_view text) { return confirm(text) == Answer::Yes; }
    // InputBox: the entered text, or `value` when cancelled.
    std::string inputBox(std::string_view caption, std::string_view prompt, std::string_view value,
                         bool masked = false)
    {
        return input(caption, prompt, value, masked).value_or(std::string(value));
    }
};

// The service in force: the one a ScopedPrompts installed, else the one setPrompts() set,
// else a ConsolePrompts.
Prompts &prompts();
// Sets the program's service (program main); the caller keeps ownership; nullptr resets.
void setPrompts(Prompts *service);

// The program's step before a service waits for the dealer (the table layer ends the reads its
// scopes keep, so that no other workstation's write waits on a box); nullptr: none.
void setBeforeWait(void (*step)());
// Runs that step: every service calls it before it shows a box or runs a dialog.
void beforeWait();

// Installs `service` for its lifetime and restores the previous one after (tests).
class ScopedPrompts
{
public:
    explicit ScopedPrompts(Prompts &service);
    ~ScopedPrompts();
    ScopedPrompts(const ScopedPrompts &) = delete;
    ScopedPrompts &operator=(const ScopedPrompts &) = delete;

private:
    Prompts *m_previous;
};

// Name of a kind, as the console and the scripted service report it ("Information").
std::string_view kindName(MessageKind kind);

} // namespace ui
