#pragma once

// The dialogs of the Setup dialog's administration page: a user's client settings
// ("Specific User Client Settings") and the read-only table viewer of the version rows and
// the dealer record.

#include <QDialog>

#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace pricing {

struct ClientOptionLabel
{
    const char *group;
    const char *name; // OptionName; the labels are "cd" + name and "cu" + name
    const char *caption;
};

// The options of the default edition, by group.
extern const std::vector<ClientOptionLabel> kClientOptions;
// The options of the frameless edition's dialog.
extern const std::vector<ClientOptionLabel> kClientOptionsEU;
// Whether an edition code is of a frameless edition ("FA", "VTFA"), whose users' client
// settings are the frameless options.
bool isFramelessEdition(const std::string &editionCode);

} // namespace pricing

class TdlgClient : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgClient(
        QWidget *parent = nullptr,
        const std::vector<pricing::ClientOptionLabel> &options = pricing::kClientOptions);

    QLabel *lblUserClient = nullptr; // "User/Client"
    QPushButton *btnClose = nullptr;

    void pSetSelectedUser(const std::string &InSalesman, const std::string &InUser);
    void FormShow();
    // Every option's "cd" and "cu" label from the client-settings table.
    void pLoadLabels();
    // A double-click on a "cu" label: the user's value of that option turns over.
    void pToggleUserSetting(QLabel *Sender);
    QLabel *label(std::string_view name) const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::string m_salesman;
};

// The frameless edition's client settings; the default edition never shows it.
class TdlgClientEU : public TdlgClient
{
    Q_OBJECT

public:
    explicit TdlgClientEU(QWidget *parent = nullptr);
};

class TdlgVersion : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgVersion(QWidget *parent = nullptr);

    QTableWidget *dbgVersion = nullptr; // the version rows
    QTableWidget *dbgDealer = nullptr;  // the dealer record, its password masked
    QPushButton *btnPriorVersion = nullptr;
    QPushButton *btnNextVersion = nullptr;
    QPushButton *btnPriorDealer = nullptr;
    QPushButton *btnNextDealer = nullptr;
    QPushButton *btnClose = nullptr; // "Close Window"

    // 1: "Version Information" over the open version table; 2: "Dealer Table". Modal.
    void pShow(int InVal);
    void pInitializeControls();
};

extern TdlgClient *dlgClient;
extern TdlgClientEU *dlgClientEU;
extern TdlgVersion *dlgVersion;
