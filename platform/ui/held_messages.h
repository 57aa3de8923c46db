#pragma once

// Messages held back while a change is being made, to be shown once it is stored. A change
// that asks the catalog and reports what it finds must not show a message while its
// transaction still holds the store, nor show one about a change that was then rolled back.
//
//   ui::HeldMessages held;          // installed for its lifetime
//   ... make the change ...         // every message box is kept, in order
//   held.release();                 // after the commit: shown, in order, on the previous service
//
// A HeldMessages destroyed without release() drops what it kept. Questions, input boxes and
// dialogs are not held: they go to the previous service at once, since the code waits for
// their answers.

#include "platform/ui/prompts.h"

#include <optional>
#include <string>
#include <vector>

namespace ui {

struct HeldMessage
{
    MessageKind kind = MessageKind::Plain;
    std::string text;
};

class HeldMessages : public Prompts
{
public:
    HeldMessages();
    ~HeldMessages() override;
    HeldMessages(const HeldMessages &) = delete;
    HeldMessages &operator=(const HeldMessages &) = delete;

    void message(MessageKind kind, std::string_view text) override;
    Answer confirm(std::string_view text, Answer defaultAnswer = Answer::Yes) override;
    std::optional<std::string> input(std::string_view caption, std::string_view prompt,
                                     std::string_view value, bool masked = false) override;
    int runModal(QDialog &dialog) override;
    void beep() override;

    // What has been kept so far, in order.
    const std::vector<HeldMessage> &held() const { return m_held; }
    // Stops holding (the previous service is in force again) and hands over what was kept.
    std::vector<HeldMessage> release();

private:
    Prompts &m_previous;
    std::vector<HeldMessage> m_held;
    std::optional<ScopedPrompts> m_scope;
};

// Shows each message on the service in force, in order.
void showMessages(const std::vector<HeldMessage> &messages);

} // namespace ui
