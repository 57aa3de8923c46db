/*
 * Keeps messages and beeps in m_held while it is installed, and replays them in order to the
 * service that was in force at construction. The replay happens before any question, input or
 * dialog, and on release().
 */
#include "pricecalc/held_prompts.h"

namespace pricecalc {

HeldPrompts::HeldPrompts() : m_outer(ui::prompts())
{
    // Installed only after m_outer has captured the previous service, so it never takes itself as
    // its outer one.
    m_scope.emplace(*this);
}

HeldPrompts::~HeldPrompts() = default;

void HeldPrompts::message(ui::MessageKind kind, std::string_view text)
{
    m_held.push_back({false, kind, std::string(text)});
}

void HeldPrompts::beep()
{
    m_held.push_back({true, ui::MessageKind::Plain, {}});
}

ui::Answer HeldPrompts::confirm(std::string_view text, ui::Answer defaultAnswer)
{
    showHeld();
    return m_outer.confirm(text, defaultAnswer);
}

std::optional<std::string> HeldPrompts::input(std::string_view caption, std::string_view prompt,
                                              std::string_view value, bool masked)
{
    showHeld();
    return m_outer.input(caption, prompt, value, masked);
}

int HeldPrompts::runModal(QDialog &dialog)
{
    showHeld();
    return m_outer.runModal(dialog);
}

void HeldPrompts::release()
{
    // Uninstalled before the replay, so held boxes, and any box they bring, go straight to the
    // outer service.
    m_scope.reset();
    showHeld();
}

void HeldPrompts::showHeld()
{
    // Taken out first: a box shown may bring the next one through this service again.
    const std::vector<Box> held = std::move(m_held);
    m_held.clear();
    for (const Box &box : held) {
        if (box.beep)
            m_outer.beep();
        else
            m_outer.message(box.kind, box.text);
    }
}

} // namespace pricecalc
