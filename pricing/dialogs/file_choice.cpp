#include "pricing/dialogs/file_choice.h"

#include "platform/ui/prompts.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>

std::string pricing::chosenPath(QFileDialog &dialog)
{
    const bool chosen =
        ui::prompts().runModal(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // Left open, the list would stay painted over the window through the long work that
    // follows, and after it.
    for (QCompleter *completer : dialog.findChildren<QCompleter *>())
        if (completer->popup())
            completer->popup()->hide();
    return chosen ? dialog.selectedFiles().front().toStdString() : std::string();
}
