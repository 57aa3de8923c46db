#pragma once

// A prompt service that holds back the boxes of a change that must finish before the dealer
// sees its messages (a room's repricing runs in one transaction, which a box left open would
// keep locked): messages and beeps are kept in order and shown by release(), after the commit
// or the rollback. A question or a dialog cannot wait: it shows what is held first, then goes
// to the service that was in force. Installed from construction to release().

#include "platform/ui/prompts.h"

#include <optional>
#include <string>
#include <vector>

namespace pricecalc {

class HeldPrompts : public ui::Prompts
{
public:
    HeldPrompts();
    // Puts the previous service back; what release() did not show is dropped.
    ~HeldPrompts() override;
    HeldPrompts(const HeldPrompts &) = delete;
    HeldPrompts &operator=(const HeldPrompts &) = delete;

    void message(ui::MessageKind kind, std::string_view text) override;
    ui::Answer confirm(std::string_view text, ui::Answer defaultAnswer) override;
    std::optional<std::string> input(std::string_view caption, std::string_view prompt,
                                     std::string_view value, bool masked) override;
    int runModal(QDialog &dialog) override;
    void beep() override;

    // Puts the previous service back and shows the held boxes on it, in order.
    void release();

private:
    struct Box
    {
        bool beep;
        ui::MessageKind kind;
        std::string text;
    };
    void showHeld();

    ui::Prompts &m_outer;
    std::vector<Box> m_held;
    std::optional<ui::ScopedPrompts> m_scope;
};

} // namespace pricecalc
