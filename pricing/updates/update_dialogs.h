#pragma once

// The windows of the update check: the version notice with its download gate, the download
// progress window, and the notice that offers a downloaded install.

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

// The version notice: its lines, "Download <file>?", the password field and "YES" / "NO".
// "YES" is enabled exactly while the typed password, in any letter case, is the published one.
class TdlgUpdateNotice : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgUpdateNotice(QWidget *parent = nullptr);

    QListWidget *lstNotice = nullptr;
    QLabel *lblDownload = nullptr;
    QLineEdit *txtPass = nullptr;
    QPushButton *btnYes = nullptr;
    QPushButton *btnNo = nullptr;

    void pLoadNotice(const std::vector<std::string> &InMsg, const std::string &FileName,
                     const std::string &PW);
    void txtPassKeyUp();
    void pSetGreen();
    void pSetYellow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::string m_password;
};

// "Software Download Status": shown while a file downloads, in place of the main window.
// "Cancel", Escape and closing the window all ask the download to stop.
class TdlgDownLoad : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgDownLoad(QWidget *parent = nullptr);

    QLabel *lblStatus = nullptr;
    QLabel *lblPercent = nullptr;
    QProgressBar *DownLoadBar = nullptr;
    QPushButton *btnAbort = nullptr;

    // What "Cancel" does (the main window's pSetKillDownLoad(true)).
    std::function<void()> onAbort;

    void pSetDownLoadBarMax(std::int64_t AWorkCountMax);
    void pUpdateDownLoadBar(std::int64_t AWorkCount);
    void btnAbortClick();

protected:
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    std::int64_t m_max = 0;
    int m_shift = 0; // the bar counts bytes >> m_shift, so a large file fits its int range
};

// "Velto Pricing Installation Request Notice": the lines and "Yes" / "No".
class TdlgInstall : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgInstall(QWidget *parent = nullptr);

    QListWidget *lstNotice = nullptr;
    QPushButton *btnYes = nullptr;
    QPushButton *btnNo = nullptr;

    void pLoadNotice(const std::vector<std::string> &InMsg);
    void pSetYellow();
    void pSetGreen();
};

// The background colours of the two notices (the list's base colour).
inline constexpr const char *kNoticeGreen = "#00ff00";
inline constexpr const char *kNoticeYellow = "#ffff00";
