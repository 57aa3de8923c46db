/*
 * A test service that holds a queue of expected prompts and checks each prompt shown against the
 * front of that queue. A prompt matches when it has the same kind, the same message kind for
 * messages, and a text containing the expected part. take records every prompt in m_shown and runs
 * beforeWait; it then either moves the match into m_current or reports a failure. Failures go to
 * the handler set with setFailureHandler, or else throw ScriptFailure. Expectations still left at
 * destruction go to that handler, or without one are written to standard error followed by an
 * abort.
 */
#include "platform/ui/scripted_prompts.h"

#include <QDialog>

#include <cstdlib>
#include <exception>
#include <iostream>

namespace ui {

namespace {

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

const char *kindText(ScriptedPrompts::Kind kind)
{
    switch (kind) {
    case ScriptedPrompts::Kind::Message:
        return "message";
    case ScriptedPrompts::Kind::Confirm:
        return "confirmation";
    case ScriptedPrompts::Kind::Input:
        return "input box";
    case ScriptedPrompts::Kind::Dialog:
        return "dialog";
    }
    return "prompt";
}

} // namespace

ScriptedPrompts::ScriptedPrompts() = default;

ScriptedPrompts::~ScriptedPrompts()
{
    if (m_expected.empty())
        return;
    // With a handler, the leftovers go through verify, one handler call each, and nothing aborts.
    if (m_onFailure) {
        verify();
        return;
    }
    std::string what = "prompts expected but never shown:";
    for (const Expectation &e : m_expected)
        what += "\n  " + describe(e);
    std::cerr << what << std::endl;
    // There is no abort while an exception is unwinding, so a test that is already ending through
    // an exception is not cut short.
    if (std::uncaught_exceptions() == 0)
        std::abort();
}

void ScriptedPrompts::setFailureHandler(std::function<void(const std::string &)> handler)
{
    m_onFailure = std::move(handler);
}

ScriptedPrompts::Expectation &ScriptedPrompts::push(Kind kind, MessageKind messageKind,
                                                    std::string contains)
{
    // The returned reference lets each expect call set the one field that belongs to its kind.
    Expectation &e = m_expected.emplace_back();
    e.kind = kind;
    e.messageKind = messageKind;
    e.contains = std::move(contains);
    return e;
}

ScriptedPrompts &ScriptedPrompts::expectMessage(MessageKind kind, std::string contains)
{
    push(Kind::Message, kind, std::move(contains));
    return *this;
}

ScriptedPrompts &ScriptedPrompts::expectMessage(MessageKind kind, std::string contains,
                                                std::function<void()> whileShown)
{
    push(Kind::Message, kind, std::move(contains)).whileShown = std::move(whileShown);
    return *this;
}

ScriptedPrompts &ScriptedPrompts::expectConfirm(std::string contains, Answer answer)
{
    push(Kind::Confirm, MessageKind::Plain, std::move(contains)).answer = answer;
    return *this;
}

ScriptedPrompts &ScriptedPrompts::expectInput(std::string contains,
                                              std::optional<std::string> answer)
{
    push(Kind::Input, MessageKind::Plain, std::move(contains)).input = std::move(answer);
    return *this;
}

ScriptedPrompts &ScriptedPrompts::expectDialog(std::string contains,
                                               std::function<int(QDialog &)> drive)
{
    push(Kind::Dialog, MessageKind::Plain, std::move(contains)).drive = std::move(drive);
    return *this;
}

void ScriptedPrompts::verify()
{
    while (!m_expected.empty()) {
        // Each expectation is popped before fail, so it is not reported again if fail throws.
        const std::string what = "prompt expected but never shown: " + describe(m_expected.front());
        m_expected.pop_front();
        fail(what);
    }
}

std::string ScriptedPrompts::describe(const Expectation &e) const
{
    std::string kind = kindText(e.kind);
    // Example: a Warning expectation containing "full" reads: Warning message containing "full".
    if (e.kind == Kind::Message)
        kind = std::string(kindName(e.messageKind)) + " " + kind;
    return kind + " containing \"" + e.contains + "\"";
}

void ScriptedPrompts::fail(const std::string &what)
{
    if (m_onFailure)
        m_onFailure(what);
    else
        throw ScriptFailure(what);
}

const ScriptedPrompts::Expectation *ScriptedPrompts::take(Kind kind, MessageKind messageKind,
                                                          std::string_view text)
{
    // beforeWait runs here as it would in a real service before waiting, and the prompt is
    // recorded even if it then fails to match.
    beforeWait();
    m_shown.push_back(Shown{kind, messageKind, std::string(text)});
    std::string shown = kindText(kind);
    if (kind == Kind::Message)
        shown = std::string(kindName(messageKind)) + " " + shown;
    if (m_expected.empty()) {
        // When a handler returns instead of throwing, nullptr makes the caller fall back: confirm
        // gives its default answer, input gives nullopt, and runModal gives Rejected.
        fail("unexpected " + shown + ": \"" + std::string(text) + "\"");
        return nullptr;
    }
    const Expectation &next = m_expected.front();
    // Message kinds are compared only for messages; confirmations, inputs and dialogs are all
    // pushed with Plain.
    if (next.kind != kind || (kind == Kind::Message && next.messageKind != messageKind) ||
        !contains(text, next.contains)) {
        fail("unexpected " + shown + ": \"" + std::string(text) + "\" (the script expected a " +
             describe(next) + ")");
        return nullptr;
    }
    // The match moves into m_current so that the returned pointer stays valid once it leaves the
    // queue; the next successful take overwrites it.
    m_current = std::move(m_expected.front());
    m_expected.pop_front();
    return &m_current;
}

void ScriptedPrompts::message(MessageKind kind, std::string_view text)
{
    takeMessage(kind, text, false);
}

void ScriptedPrompts::messageInColumns(MessageKind kind, std::string_view text)
{
    takeMessage(kind, text, true);
}

void ScriptedPrompts::takeMessage(MessageKind kind, std::string_view text, bool inColumns)
{
    const Expectation *e = take(Kind::Message, kind, text);
    // take always appends to m_shown first, so back() is this message even when it did not match.
    m_shown.back().inColumns = inColumns;
    if (e && e->whileShown) {
        // whileShown runs from a copy, since a prompt shown inside it moves the next expectation
        // into m_current and would replace the function while it runs.
        const std::function<void()> observe = e->whileShown;
        observe();
    }
}

Answer ScriptedPrompts::confirm(std::string_view text, Answer defaultAnswer)
{
    const Expectation *e = take(Kind::Confirm, MessageKind::Plain, text);
    return e ? e->answer : defaultAnswer;
}

std::optional<std::string> ScriptedPrompts::input(std::string_view caption, std::string_view prompt,
                                                  std::string_view, bool)
{
    // Inputs are matched on the caption and prompt joined by " / "; the starting value and masking
    // play no part.
    const std::string text = std::string(caption) + " / " + std::string(prompt);
    const Expectation *e = take(Kind::Input, MessageKind::Plain, text);
    return e ? e->input : std::nullopt;
}

int ScriptedPrompts::runModal(QDialog &dialog)
{
    // Dialogs are matched on object name and window title joined by " / ", so an expectation can
    // name either.
    const std::string text =
        dialog.objectName().toStdString() + " / " + dialog.windowTitle().toStdString();
    const Expectation *e = take(Kind::Dialog, MessageKind::Plain, text);
    if (!e)
        return QDialog::Rejected;
    // A dialog opened from inside the drive takes the next expectation, which replaces the
    // current one: the drive runs from its own copy.
    const std::function<int(QDialog &)> drive = e->drive;
    // Without a drive the dialog counts as rejected; setResult stores the result on the dialog,
    // where exec would have left it.
    const int result = drive ? drive(dialog) : QDialog::Rejected;
    dialog.setResult(result);
    return result;
}

} // namespace ui
