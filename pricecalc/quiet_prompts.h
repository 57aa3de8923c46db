#pragma once

// A prompt service that shows nothing, for work that must not prompt (painting). It notes
// that something would have been shown, answers No, Cancel and Rejected, and is installed for
// the lifetime of a QuietScope.

#include "platform/ui/prompts.h"

namespace pricecalc {

class QuietPrompts : public ui::Prompts
{
public:
    void message(ui::MessageKind, std::string_view) override { m_spoke = true; }
    ui::Answer confirm(std::string_view, ui::Answer) override;
    std::optional<std::string> input(std::string_view, std::string_view, std::string_view,
                                     bool) override;
    int runModal(QDialog &) override;
    void beep() override { m_spoke = true; }
    // Whether anything was to be shown since the service was made.
    bool spoke() const { return m_spoke; }

private:
    bool m_spoke = false;
};

// QuietPrompts installed while it lives.
class QuietScope
{
public:
    QuietScope() : m_scope(m_quiet) {}
    bool spoke() const { return m_quiet.spoke(); }

private:
    QuietPrompts m_quiet;
    ui::ScopedPrompts m_scope;
};

} // namespace pricecalc
