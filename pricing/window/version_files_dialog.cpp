/*
 * Builds the question with two captioned buttons. Each button ends the dialog through done() with
 * its own code, so exec() returns Yes (21) or No (22), both above QDialog::Accepted so they are
 * told apart from Accepted and Rejected.
 */
#include "pricing/window/version_files_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TdlgDownloadVerFiles::TdlgDownloadVerFiles(QWidget *parent) : QDialog(parent)
{
    setObjectName("dlgDownloadVerFiles");
    setWindowTitle("Download Version Files");
    auto *layout = new QVBoxLayout(this);
    auto *question = new QLabel("Do you want to Download old pricing files to keep old pricing "
                                "or update the quote to new pricing? ");
    question->setWordWrap(true);
    layout->addWidget(question);
    auto addChoice = [&](const char *note, const char *caption, const char *name, int result) {
        layout->addWidget(new QLabel(note));
        auto *button = new QPushButton(caption, this);
        button->setObjectName(name);
        layout->addWidget(button);
        // Closing the window without a button leaves QDialog's Rejected, 0, which is neither Yes
        // nor No.
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    };
    addChoice("This will download Old Pricing Files and keep Old pricing!",
              "Download Old Version Files", "btnDownload", Yes);
    addChoice("This will update quote to new Pricing", "Update Quote to NEW PRICING", "btnUpdate",
              No);
}
