#pragma once

// Qt boxes for the desktop program: QMessageBox for messages and questions, QInputDialog for
// input boxes, QDialog::exec for dialogs. Needs a QApplication. Captions of message boxes are
// the application's display name.

#include "platform/ui/prompts.h"

namespace ui {

class QtPrompts : public Prompts
{
public:
    void message(MessageKind kind, std::string_view text) override;
    void messageInColumns(MessageKind kind, std::string_view text) override;
    Answer confirm(std::string_view text, Answer defaultAnswer = Answer::Yes) override;
    std::optional<std::string> input(std::string_view caption, std::string_view prompt,
                                     std::string_view value, bool masked = false) override;
    int runModal(QDialog &dialog) override;
};

} // namespace ui
