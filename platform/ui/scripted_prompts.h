#pragma once

// Prompts answered from a script, for tests. The test queues what it expects, in order; each
// prompt the code shows must match the next expectation (its kind and a text the prompt
// contains), and is answered from it. A prompt that matches nothing, or expectations left over
// when the service is destroyed, are failures reported with the prompt's text.
//
// Failures go to the failure handler. Tests set one that records a test failure:
//     ui::ScriptedPrompts script;
//     script.setFailureHandler([](const std::string &m) { ADD_FAILURE() << m; });
// Without a handler an unexpected prompt throws ui::ScriptFailure, and leftover expectations
// are written to standard error and abort the process (unless an exception is already
// unwinding), so a forgotten expectation can never pass silently.
//
// Every prompt shown is also recorded (shown()), expected or not.

#include "platform/ui/prompts.h"

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ui {

class ScriptFailure : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

class ScriptedPrompts : public Prompts
{
public:
    enum class Kind { Message, Confirm, Input, Dialog };

    struct Shown
    {
        Kind kind = Kind::Message;
        MessageKind messageKind = MessageKind::Plain; // for messages
        std::string text;                             // message/question/prompt, or dialog name
        bool inColumns = false;                       // a message shown in a fixed-pitch font
    };

    ScriptedPrompts();
    ~ScriptedPrompts() override;

    void setFailureHandler(std::function<void(const std::string &)> handler);

    // A message of `kind` whose text contains `contains`.
    ScriptedPrompts &expectMessage(MessageKind kind, std::string contains);
    // The same, and `whileShown` runs as the message shows: it sees what the dealer sees
    // behind the box.
    ScriptedPrompts &expectMessage(MessageKind kind, std::string contains,
                                   std::function<void()> whileShown);
    // A Yes/No question containing `contains`, answered `answer`.
    ScriptedPrompts &expectConfirm(std::string contains, Answer answer);
    // An input box whose caption or prompt contains `contains`; `answer` empty = Cancel.
    ScriptedPrompts &expectInput(std::string contains, std::optional<std::string> answer);
    // A modal dialog whose objectName or window title contains `contains`; `drive` fills in
    // the dialog as a person would and returns its result (QDialog::Accepted, Rejected, ...).
    ScriptedPrompts &expectDialog(std::string contains, std::function<int(QDialog &)> drive);

    // Number of expectations not yet met.
    std::size_t pending() const { return m_expected.size(); }
    // Reports every expectation not yet met as a failure and forgets them.
    void verify();
    const std::vector<Shown> &shown() const { return m_shown; }

    void message(MessageKind kind, std::string_view text) override;
    // Matched as a message; recorded with inColumns set.
    void messageInColumns(MessageKind kind, std::string_view text) override;
    Answer confirm(std::string_view text, Answer defaultAnswer = Answer::Yes) override;
    std::optional<std::string> input(std::string_view caption, std::string_view prompt,
                                     std::string_view value, bool masked = false) override;
    int runModal(QDialog &dialog) override;
    // Counts the beeps instead of sounding them.
    void beep() override { ++m_beeps; }
    int beeps() const { return m_beeps; }

private:
    int m_beeps = 0;
    struct Expectation
    {
        Kind kind = Kind::Message;
        MessageKind messageKind = MessageKind::Plain;
        std::string contains;
        Answer answer = Answer::No;
        std::optional<std::string> input;
        std::function<int(QDialog &)> drive;
        std::function<void()> whileShown;
    };

    Expectation &push(Kind kind, MessageKind messageKind, std::string contains);
    // The next expectation when it matches; otherwise reports the failure and returns null.
    const Expectation *take(Kind kind, MessageKind messageKind, std::string_view text);
    void takeMessage(MessageKind kind, std::string_view text, bool inColumns);
    void fail(const std::string &what);
    std::string describe(const Expectation &e) const;

    std::deque<Expectation> m_expected;
    Expectation m_current;
    std::vector<Shown> m_shown;
    std::function<void(const std::string &)> m_onFailure;
};

} // namespace ui
