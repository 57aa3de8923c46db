#pragma once

// "Program Setup" (TSetupDialog), created once at start-up and reused: the dealer record on four
// pages, the report display preferences of "qdc.ini", and behind access codes the users of the
// installation and read-only views of the version rows and the dealer record. Also the
// customer-password entry (TCustPassWord) and the special access dialog that nothing opens yet.
//
// Map of the sources:
//   setup_dialog.cpp   pages, the dealer fields, preferences, Ok/Cancel, customer password
//   users_dialog.cpp    the administration page: access codes, the users grid and its menu,
//                      the logon switch; TdlgClient and TdlgVersion
//   ship_to.cpp        TShipToViewer and TShipToEditor

#include "pricing/base/workstation.h"
#include "pricing/setup/qdc_preferences.h"
#include "reports/report_host.h"

#include <QDialog>
#include <QString>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace pricing {

// The purposes of the access codes of this dialog (see access_code.h).
inline constexpr std::string_view kUnLockAdminPurpose = "SetupUnLockAdmin";
inline constexpr std::string_view kVersionInfoPurpose = "SetupVersionInfo";
inline constexpr std::string_view kDealerTablePurpose = "SetupDealerTable";
inline constexpr std::string_view kSpecialPassWordPurpose = "SpecialPassWord";

// Why a customer password is refused, or "" when it is good: exactly 8 characters with at
// least one digit and at least one other character.
std::string customerPasswordFault(const std::string &password);

// A number shown and read in a field mask "#.###", "#####.##": digits before and after the
// point, always in the C locale (a "," never stands for the point).
struct NumberMask
{
    int whole;
    int decimals;
};
QString formatMasked(double value, NumberMask mask);
// The typed text as a number; nullopt when it does not fit the mask. An empty text is 0.
std::optional<double> parseMasked(const QString &text, NumberMask mask);

} // namespace pricing

class TdlgClient;
class TdlgVersion;
class TShipToViewer;

class TSetupDialog : public QDialog, public TQRPreferences
{
    Q_OBJECT

public:
    // The workstation moves and scales the dialog to the screen as it is made, and its state
    // names the maker, the user working and whether the freight maximum is offered.
    TSetupDialog(pricing::Workstation &workstation, QWidget *parent);
    ~TSetupDialog() override;

    QTabWidget *PageControl = nullptr; // "Preferences", "Settings", "Business", "Email",
                                       // "Administration"
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *HelpBtn = nullptr;

    // "Preferences".
    QListWidget *lbPkgDefault = nullptr; // text: choice name; UserRole: number, +1: unavailable
    std::array<QCheckBox *, 12> xbPreferences{}; // in the order of kQdcSwitches
    QLineEdit *txtNotePadLines = nullptr;        // "# of Lines"
    QPushButton *btnUp = nullptr;
    QPushButton *btnDown = nullptr;
    QLineEdit *dbtxtPageLength = nullptr; // hidden
    // "Settings".
    QComboBox *dbcbInstallType = nullptr;
    QLineEdit *dbtxtPassWord = nullptr; // read-only, "*" per character
    QPushButton *btnChangePassword = nullptr;
    QLabel *lblFreightMax = nullptr;
    QLineEdit *dbtxtFreightMax = nullptr;
    // "Business".
    QLabel *lblRecCompany = nullptr;
    QPushButton *btnOtherAddresses = nullptr; // "Shipping Addresses"
    // "Email".
    QCheckBox *xbShowStatus = nullptr;
    std::vector<QWidget *> HostUserIdFields; // the three hosts and user ids with their labels
    // "Administration".
    QPushButton *btnUnLockAdmin = nullptr;
    QPushButton *btnShowVersionInfo = nullptr; // "S.V.I"
    QPushButton *btnShowDealerTable = nullptr; // "S.D.T."
    QWidget *pnlAdmin = nullptr;               // hidden until unlocked
    QTableWidget *dbgUser = nullptr;
    QLabel *lblLoginRequired = nullptr; // "Login Required?"
    QLabel *lblLogonStatus = nullptr;   // "YES" or "NO"

    // A dealer-record field of the pages by column name; nullptr when the pages have none.
    QWidget *dealerField(std::string_view column) const;

    // --- the Setup dialog's life --------------------------------------------------------------
    void FormCreate();
    void FormShow();
    void btnOkClick();
    void btnCancelClick();
    void HelpBtnClick();
    void dbcbInstallTypeChange();
    void pSetInstallFactMask();
    void pSetlbPkgDefaultIndex();
    // The catalog's "PAK" choices (Setup1Click).
    void pLoadPkgDefaultList();
    void pPkgMethodDefaultSelected();
    void btnUpClick();
    void btnDownClick();
    void dbtxtPageLengthError();
    void pSetHostUserIdFieldsVisible(bool Value);
    void btnOtherAddressesClick();
    void btnChangePasswordClick();
    // The typed customer password stored, or its fault shown.
    void pValidateCustomerPassword(const std::string &password);
    void pSetGlobalProgramType(const std::string &InValue);
    void pSetEmailPageVisible(bool InValue);
    void pSetMaxFreightVisible(bool Value);
    bool fGetFreightMaxVisible() const override { return m_freightMaxVisible; }

    // --- preferences ("qdc.ini" in the program folder) ---------------------------------------
    void pSetPreferenceTabItems();
    // Raises os::OsError when the file cannot be written.
    void pSaveQDCIniFileSettings();
    const std::filesystem::path &qdcIniFile() const { return m_qdcIni; }
    // The boxes as the dealer left them, "Ok" or not.
    bool fGetTitleBarsInverted() const override;
    bool fGetHideGreenBar() const override;
    bool fGetShowNotePad() const override;
    int fGetNotePadCount() const override;
    bool fGetHideFinishUpCharge() const override;
    bool fGetHideDrawer4() const override;
    bool fGetHideDrawer7() const override;
    bool fGetHideHinges() const override;
    bool fGetHidePulls() const override;
    bool fGetHideGrips() const override;
    bool fGetHideModsUpCharge() const override;
    bool fGetHideHorizLines() const override;
    bool fGetHideVertLines() const override;
    bool fGetShowEMailStatus() const;

    // --- administration (users_dialog.cpp) -----------------------------------------------------
    void btnUnLockAdminClick();
    void btnShowVersionInfoClick();
    void btnShowDealerTableClick();
    // Whether InString, in any case, is today's code of button Inval (1 "UnLock Admin", 2
    // "S.V.I", 3 "S.D.T.").
    static bool fValidateAdminPassword(const std::string &InString, int Inval);
    void pShowUserInfo();
    void pLoadLogonRequired();
    void pSetAdminStuffVisible(bool Value);
    void lblLogonRequiredDblClick();
    void pGoChangeLogonStatus();
    // The users grid from the users table, its selection on the table's current row.
    void pLoadUsersGrid();
    void dbgUserRowChosen(int row);
    void pChangeUserStatus(const std::string &InField);
    // InField "UserName" or "Password".
    void pChangeUserNameOrPassword(const std::string &InField);
    void pAddUser();
    void pDeleteUser();
    void ViewCurrentUsersClientSettings1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Bound;
    // The Enter key of the package list and the Ctrl+Alt click on "Show Status Box?".
    bool filterPagesEvent(QObject *watched, QEvent *event);
    void buildPreferencesPage(QWidget *page);
    void buildFieldPage(QWidget *page, int pageNo);
    void buildEmailPage(QWidget *page);
    void buildAdministrationPage(QWidget *page);
    void loadDealerFields();
    // Writes the editable fields into the dealer row; raises with the dealer's reason.
    void postDealerFields();
    void showPassWordAndShipTo();
    pricing::QdcPreferences preferences() const;

    const pricing::MainState &state() const { return m_workstation.services().state; }

    pricing::Workstation &m_workstation;
    std::vector<Bound> m_fields;
    std::filesystem::path m_qdcIni;
    std::string m_programType;
    bool m_freightMaxVisible = false;
};

// "Password Dialog": eight characters, after which the edit locks until "Reset".
class TCustPassWord : public QDialog
{
    Q_OBJECT

public:
    explicit TCustPassWord(QWidget *parent = nullptr);

    QLineEdit *Password = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QPushButton *btnReset = nullptr;

    void PasswordKeyUp();
    void btnResetClick();
    std::string fGetPassWord() const;

protected:
    void showEvent(QShowEvent *event) override;
};

// "Password Dialog" before Setup while the main window's flag is set (nothing sets it): OK
// closes with OK only for today's special access code, in any case.
class TSpecialPassWordDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TSpecialPassWordDialog(QWidget *parent = nullptr);

    QLineEdit *Password = nullptr;
    QPushButton *OKBtn = nullptr;

    void OKBtnClick();
};

extern TSetupDialog *SetupDialog;
extern TCustPassWord *CustPassWord;
