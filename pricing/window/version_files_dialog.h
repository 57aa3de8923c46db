#pragma once

// The choice between downloading an old price version and updating the quote to new pricing.

#include <QDialog>

// "Download Version Files": "Download Old Version Files" closes with Yes, "Update Quote to NEW
// PRICING" with No.
class TdlgDownloadVerFiles : public QDialog
{
    Q_OBJECT

public:
    enum Result { Yes = QDialog::Accepted + 20, No };
    explicit TdlgDownloadVerFiles(QWidget *parent = nullptr);
};
