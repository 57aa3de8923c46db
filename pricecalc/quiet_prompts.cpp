/*
 * Each prompt notes that it would have been shown, then refuses: No to any confirmation whatever
 * its default, no text for an input, Rejected for a dialog.
 */
#include "pricecalc/quiet_prompts.h"

#include <QDialog>

namespace pricecalc {

ui::Answer QuietPrompts::confirm(std::string_view, ui::Answer)
{
    m_spoke = true;
    return ui::Answer::No;
}

std::optional<std::string> QuietPrompts::input(std::string_view, std::string_view, std::string_view,
                                               bool)
{
    m_spoke = true;
    return std::nullopt;
}

int QuietPrompts::runModal(QDialog &)
{
    m_spoke = true;
    return QDialog::Rejected;
}

} // namespace pricecalc
