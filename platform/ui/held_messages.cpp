/*
 * Keeps message boxes in a list while it is installed. Every prompt that needs an answer goes
 * straight to the service that was in force when the object was made. release uninstalls it before
 * handing the list over, so a later showMessages reaches that previous service.
 */
#include "platform/ui/held_messages.h"

namespace ui {

HeldMessages::HeldMessages() : m_previous(prompts())
{
    // This object is installed only after m_previous is read; in the other order m_previous would
    // be this object itself, and every question would loop back into it.
    m_scope.emplace(*this);
}

HeldMessages::~HeldMessages() = default;

void HeldMessages::message(MessageKind kind, std::string_view text)
{
    m_held.push_back({kind, std::string(text)});
}

Answer HeldMessages::confirm(std::string_view text, Answer defaultAnswer)
{
    return m_previous.confirm(text, defaultAnswer);
}

std::optional<std::string> HeldMessages::input(std::string_view caption, std::string_view prompt,
                                               std::string_view value, bool masked)
{
    return m_previous.input(caption, prompt, value, masked);
}

int HeldMessages::runModal(QDialog &dialog)
{
    return m_previous.runModal(dialog);
}

void HeldMessages::beep()
{
    m_previous.beep();
}

std::vector<HeldMessage> HeldMessages::release()
{
    m_scope.reset();
    return std::move(m_held);
}

void showMessages(const std::vector<HeldMessage> &messages)
{
    for (const HeldMessage &m : messages)
        prompts().message(m.kind, m.text);
}

} // namespace ui
