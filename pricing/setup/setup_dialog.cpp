// TSetupDialog: the pages, the dealer-record fields, the "qdc.ini" preferences, "Ok" and
// "Cancel", and the customer password (TCustPassWord). The administration page is in
// users_dialog.cpp, the ship-to dialogs in ship_to.cpp.

#include "pricing/setup/setup_dialog.h"

#include "catalog/catalog.h"
#include "platform/os/env.h"
#include "platform/os/settings.h"
#include "platform/text/numbers.h"
#include "platform/ui/prompts.h"
#include "pricing/base/access_code.h"
#include "pricing/base/customer_service.h"
#include "pricing/base/handler_guard.h"
#include "pricing/base/picture_edit.h"
#include "pricing/dialogs/dialogs.h"
#include "pricing/setup/ship_to.h"
#include "quotes/quote.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

// btnChangePasswordClick runs CustPassWord modally, so it must point to a live dialog before
// "Change Password" is clicked.
TSetupDialog *SetupDialog = nullptr;
TCustPassWord *CustPassWord = nullptr;

namespace {

// The constructor adds the tabs in this order, so each value is both an index into its content
// array and the tab index that pSetEmailPageVisible hides or shows.
enum PageNo { PreferencesPage, SettingsPage, BusinessPage, EmailPage, AdministrationPage };

// Check fields become check boxes and every other kind becomes a line edit. Display and Masked
// fields are only read, while Number and Whole fields are read and written through a mask's
// picture.
enum class Kind { Text, Number, Whole, Check, Display, Masked };

// One dealer-record field of the pages. Display fields show the row and are never written
// back: the password changes through "Change Password", the ship-to address through the
// ship-to viewer, each of which writes the row itself.
struct FieldDesc
{
    const char *column;
    const char *caption;
    PageNo page;
    Kind kind;
    pricing::NumberMask mask{0, 0}; // Number; Whole: mask.whole digits
    int maxLength = 0;              // Text
    // False hides and disables the widget. Its row is still loaded and posted, so the stored value
    // goes back unchanged at Ok.
    bool visible = true;
};

// Digits before and after the point: kMultiplier gives "#.###", kMoney "#####.##", kPercentFactor
// "##.###" and kAmountFactor "####.##".
constexpr pricing::NumberMask kMultiplier{1, 3};
constexpr pricing::NumberMask kMoney{5, 2};
constexpr pricing::NumberMask kPercentFactor{2, 3};
constexpr pricing::NumberMask kAmountFactor{4, 2};

// Table order is row order, because each page's builder walks the table and adds its rows as they
// come. kFields[0] must stay the AskDisk box, which the Preferences page takes by index. The
// Settings page places its Installation Type row by counting back from the end of its rows.
const FieldDesc kFields[] = {
    {"AskDisk", "Ask for Diskette when program starts?", PreferencesPage, Kind::Check},
    {"TTPartIdLoc", "PartId:", PreferencesPage, Kind::Whole, {3, 0}},
    {"TTPartNameLoc", "PartName:", PreferencesPage, Kind::Whole, {3, 0}},
    {"TTPartQtyLoc", "PartQty:", PreferencesPage, Kind::Whole, {3, 0}},
    {"TTPartFSLoc", "PartFS:", PreferencesPage, Kind::Whole, {3, 0}},
    {"TTPartMCLoc", "PartMfg:", PreferencesPage, Kind::Whole, {3, 0}},
    {"TTPartBSLoc", "PartBS:", PreferencesPage, Kind::Whole, {3, 0}},
    {"QuoteMultpl1", "Quote Multiplier A", SettingsPage, Kind::Number, kMultiplier},
    {"QuoteMultpl2", "Quote Multiplier B", SettingsPage, Kind::Number, kMultiplier},
    {"QuoteMultpl3", "Quote Multiplier C", SettingsPage, Kind::Number, kMultiplier},
    {"QuoteMultpl4", "Quote Multiplier D", SettingsPage, Kind::Number, kMultiplier},
    {"DealerMultpl1", "Dealer Cost Multiplier A", SettingsPage, Kind::Number, kMultiplier},
    {"DealerMultpl2", "Dealer Cost Multiplier B", SettingsPage, Kind::Number, kMultiplier},
    {"DealerMultpl3", "Dealer Cost Multiplier C", SettingsPage, Kind::Number, kMultiplier},
    {"DealerMultpl4", "Dealer Cost Multiplier D", SettingsPage, Kind::Number, kMultiplier},
    {"DealerMultpl5", "Dealer Cost Multiplier E", SettingsPage, Kind::Number, kMultiplier},
    {"DealerMultpl6", "Dealer Cost Multiplier F", SettingsPage, Kind::Number, kMultiplier},
    {"SalesTax", "Sales Tax (%)", SettingsPage, Kind::Number, kPercentFactor},
    {"ShowInstallPrice", "Show Installation Pricing?", SettingsPage, Kind::Check},
    {"ShowFreightPrice", "Show Freight Pricing?", SettingsPage, Kind::Check},
    {"DInstallFactor", "Installation Factor:", SettingsPage, Kind::Number, kPercentFactor},
    {"DFreightFactor", "Freight Factor ($):", SettingsPage, Kind::Number, kMoney},
    {"DFreightMin", "Freight Minimum:", SettingsPage, Kind::Number, kMoney},
    {"TaxOnFreight", "Is there Tax on Freight?", SettingsPage, Kind::Check},
    {"DFreightMax", "Freight Maximum", SettingsPage, Kind::Number, kMoney},
    {"PassWord", "Customer Password", SettingsPage, Kind::Masked},
    {"SixWeekLeadTimeDefault",
     "Ship Six Week LeadTime, All Orders with Custom Default",
     SettingsPage,
     Kind::Check,
     {0, 0},
     0,
     false},
    {"Quoteline1", "Line 1", BusinessPage, Kind::Text, {0, 0}, 50},
    {"QuoteLine2", "Line 2", BusinessPage, Kind::Text, {0, 0}, 50},
    {"QuoteLine3", "Line 3", BusinessPage, Kind::Text, {0, 0}, 50},
    {"QuoteLine4", "Line 4", BusinessPage, Kind::Text, {0, 0}, 50},
    {"QuoteLine5", "Line 5", BusinessPage, Kind::Text, {0, 0}, 50},
    {"CompanyName", "Company", BusinessPage, Kind::Text, {0, 0}, 30},
    {"BusAddress1", "Address", BusinessPage, Kind::Text, {0, 0}, 25},
    {"BusAddress2", "", BusinessPage, Kind::Text, {0, 0}, 25},
    {"BusCity", "City", BusinessPage, Kind::Text, {0, 0}, 20},
    {"BusState", "State", BusinessPage, Kind::Text, {0, 0}, 2},
    {"BusZip", "Zip", BusinessPage, Kind::Text, {0, 0}, 10},
    {"BusPhone", "Phone", BusinessPage, Kind::Text, {0, 0}, 15},
    {"BusFax", "Fax", BusinessPage, Kind::Text, {0, 0}, 15},
    {"EMail", "E-Mail", BusinessPage, Kind::Text, {0, 0}, 40},
    {"BusContact", "Contact", BusinessPage, Kind::Text, {0, 0}, 30},
    {"CustomerNo", "Customer No.", BusinessPage, Kind::Whole, {6, 0}},
    {"ShipName", "Ship To", BusinessPage, Kind::Display},
    {"ShipAddress1", "Address", BusinessPage, Kind::Display},
    {"ShipAddress2", "", BusinessPage, Kind::Display},
    {"ShipCity", "City", BusinessPage, Kind::Display},
    {"ShipState", "State", BusinessPage, Kind::Display},
    {"ShipZip", "Zip", BusinessPage, Kind::Display},
    {"ShipPhone", "Phone", BusinessPage, Kind::Display},
    {"ShipCellular", "Cellular", BusinessPage, Kind::Display},
    {"ShipBeeper", "Beeper", BusinessPage, Kind::Display},
    {"ShipContact", "Contact", BusinessPage, Kind::Display},
    {"EMailReplyTo", "Your Return E-Mail Address:", EmailPage, Kind::Text, {0, 0}, 60},
    {"EMailSMTPPortId", "FTP Port Id: (Default = 21)", EmailPage, Kind::Text, {0, 0}, 10},
};

// The order-intake hosts and user ids: shown only after Ctrl+Alt and a click on "Show Status
// Box?". A host takes letters, digits, "." and "-", a user id printable text without blanks.
struct HostField
{
    const char *column;
    const char *caption;
    // True selects the host-name pattern, false the user-id pattern.
    bool host;
};
// These are kept out of kFields. buildEmailPage gives each one its own label and validator and
// records the label and edit in HostUserIdFields so they show and hide together. It binds the edit
// under its column so loading and Ok treat it like the other text fields.
const HostField kHostFields[] = {
    {"EMailHostName", "Host: (Enter QDC's FTP host name)", true},
    {"EMailUserId", "User Info: (Enter QDC's FTP user info)", false},
    {"EMailHostNameSec", "2nd Host: (Enter QDC's FTP host name)", true},
    {"EMailUserIdSec", "2nd User Info: (Enter QDC's FTP user info)", false},
    {"EMailHostNameThird", "3rd Host: (Enter QDC's FTP host name)", true},
    {"EMailUserIdThird", "3rd User Info: (Enter QDC's FTP user info)", false},
};
// This is both the edit's length limit and the {0,60} in its pattern.
constexpr int kHostFieldLength = 60;

// Order matters: index 0 must be "Percent Actual". postDealerFields tests the combo's index and
// pSetInstallFactMask tests its text, and both must choose the same mask.
const char *const kInstallTypes[] = {"Percent Actual", "Cabinet Count", "Piece Count"};

// The picture of a mask: "#####.##" for 5 and 2.
std::string pictureOf(pricing::NumberMask mask)
{
    // kAmountFactor {4, 2} gives "####.##". A mask with no decimals gets no point, so {3, 0} gives
    // "###".
    return std::string(std::size_t(mask.whole), '#') +
           (mask.decimals > 0 ? "." + std::string(std::size_t(mask.decimals), '#') : "");
}

pricing::PictureValidator *maskValidator(pricing::NumberMask mask, QObject *parent)
{
    // The validator is parented to the object given and is deleted with it.
    return new pricing::PictureValidator(pictureOf(mask), parent);
}

} // namespace

namespace pricing {

std::string customerPasswordFault(const std::string &password)
{
    // Length is checked first, so "abc" gets only the "not 8" message. An eight-character password
    // passes when it has at least one digit and at least one character that is not a digit. So
    // "abcd1234" and "1234567!" pass, but "12345678" and "abcdefgh" do not. An empty result means
    // no fault.
    if (password.size() > 8)
        return "The Customer Password can only be 8 Characters!!!!";
    if (password.size() < 8)
        return "The Customer Password is not 8 Characters!!!!";
    // The lambda takes unsigned char, which keeps std::isdigit defined for bytes above 127.
    const auto isDigit = [](unsigned char c) { return std::isdigit(c) != 0; };
    const bool digit = std::any_of(password.begin(), password.end(), isDigit);
    const bool other = !std::all_of(password.begin(), password.end(), isDigit);
    if (!digit || !other)
        return "Password is not both Alphabetic and Numeric!!!";
    return {};
}

QString formatMasked(double value, NumberMask mask)
{
    // The C locale always writes a point, whatever the system locale, so the text matches the
    // mask's picture: 1.5 with kMultiplier gives "1.500". Only the decimals are applied here; the
    // count of whole digits is not limited.
    return QLocale::c().toString(value, 'f', mask.decimals);
}

std::optional<double> parseMasked(const QString &text, NumberMask mask)
{
    // The text is read against the mask's picture. postDealerFields treats an empty result as a
    // value that does not fit.
    return text::parsePicture(text.toStdString(), pictureOf(mask));
}

} // namespace pricing

// --- the pages ------------------------------------------------------------------------------

struct TSetupDialog::Bound
{
    const FieldDesc *desc;
    QWidget *widget;
    // This is kept apart from desc->column because all six host fields share one FieldDesc whose
    // column is empty. dealerField, loadDealerFields and postDealerFields all go by this column.
    QString column;
};

// Every page is built before FormCreate runs. FormCreate opens the Settings page and fills the
// preference boxes that the Preferences page created.
TSetupDialog::TSetupDialog(pricing::Workstation &workstation, QWidget *parent)
    : QDialog(parent), m_workstation(workstation)
{
    setObjectName("SetupDialog");
    setWindowTitle("Program Setup");
    auto *layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName("PageControl");
    layout->addWidget(PageControl);
    // Each page scrolls, so on a small screen the dialog stays within it and every field and
    // the buttons below the pages remain reachable.
    const char *const pages[] = {"Preferences", "Settings", "Business", "Email", "Administration"};
    // Indexed by PageNo, in the same order as pages[] and the tabs.
    QWidget *content[5];
    for (int i = 0; i < 5; ++i) {
        auto *scroll = new QScrollArea(PageControl);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        content[i] = new QWidget(scroll);
        content[i]->setObjectName(QString(pages[i]) + "Page");
        scroll->setWidget(content[i]);
        PageControl->addTab(scroll, pages[i]);
    }
    buildPreferencesPage(content[PreferencesPage]);
    buildFieldPage(content[SettingsPage], SettingsPage);
    buildFieldPage(content[BusinessPage], BusinessPage);
    buildEmailPage(content[EmailPage]);
    buildAdministrationPage(content[AdministrationPage]);

    auto *buttons = new QHBoxLayout;
    btnOk = new QPushButton("Ok", this);
    btnOk->setObjectName("btnOk");
    btnCancel = new QPushButton("Cancel", this);
    btnCancel->setObjectName("btnCancel");
    HelpBtn = new QPushButton("Help", this);
    HelpBtn->setObjectName("HelpBtn");
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    buttons->addWidget(HelpBtn);
    layout->addLayout(buttons);
    pricing::connectGuarded(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    pricing::connectGuarded(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    pricing::connectGuarded(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
    // This must run last, since it uses the page control, the preference boxes and the note-pad
    // count built above.
    FormCreate();
}

TSetupDialog::~TSetupDialog() = default;

void TSetupDialog::buildPreferencesPage(QWidget *page)
{
    // Two columns: the dealer's defaults on the left, the report's switches on the right.
    auto *columns = new QHBoxLayout(page);
    auto *layout = new QVBoxLayout;
    auto *switches = new QVBoxLayout;
    columns->addLayout(layout, 1);
    columns->addLayout(switches, 1);
    // kFields[0] is taken here by index. The Whole-field loop below never picks it up, because
    // AskDisk is a Check field.
    auto *askDisk = new QCheckBox(kFields[0].caption, page);
    askDisk->setObjectName(kFields[0].column);
    // The pointer refers to the static table, so it stays valid for as long as m_fields holds it.
    m_fields.push_back({&kFields[0], askDisk, kFields[0].column});
    layout->addWidget(askDisk);
    layout->addWidget(new QLabel(" ( Allows you to store quotes to diskette )", page));

    layout->addWidget(new QLabel("Packaging Method Default:", page));
    lbPkgDefault = new QListWidget(page);
    lbPkgDefault->setObjectName("lbPkgDefault");
    layout->addWidget(lbPkgDefault);
    // A left-button release or Enter takes the selected entry.
    pricing::connectGuarded(lbPkgDefault, &QListWidget::itemClicked, this, [this] {
        if (!(QApplication::mouseButtons() & Qt::RightButton))
            pPkgMethodDefaultSelected();
    });
    // The dialog filters the list's events, so it sees each key press before the list does.
    lbPkgDefault->installEventFilter(this);

    for (std::size_t i = 0; i < pricing::kQdcSwitches.size(); ++i) {
        // The boxes follow kQdcSwitches order, which is also the order of QdcPreferences::ticked
        // and QdcSwitchId, so index i names the same switch in all three. Object names join "xb",
        // the section and the key, as in "xbHEADERINVERT".
        xbPreferences[i] = new QCheckBox(pricing::kQdcSwitches[i].caption, page);
        xbPreferences[i]->setObjectName(QString("xb") + pricing::kQdcSwitches[i].section +
                                        pricing::kQdcSwitches[i].key);
        switches->addWidget(xbPreferences[i]);
    }
    auto *lines = new QHBoxLayout;
    lines->addWidget(new QLabel("# of Lines", page));
    txtNotePadLines = new QLineEdit("1", page);
    txtNotePadLines->setObjectName("txtNotePadLines");
    // Read-only: the count changes only through Up and Down, which keep it within 1-20, and
    // through reading qdc.ini.
    txtNotePadLines->setReadOnly(true);
    btnUp = new QPushButton("Up", page);
    btnUp->setObjectName("btnUp");
    btnDown = new QPushButton("Down", page);
    btnDown->setObjectName("btnDown");
    lines->addWidget(txtNotePadLines);
    lines->addWidget(btnUp);
    lines->addWidget(btnDown);
    switches->addLayout(lines);
    switches->addStretch(1);
    pricing::connectGuarded(btnUp, &QPushButton::clicked, this, [this] { btnUpClick(); });
    pricing::connectGuarded(btnDown, &QPushButton::clicked, this, [this] { btnDownClick(); });

    layout->addWidget(new QLabel("20/20 File Location Params", page));
    auto *form = new QFormLayout;
    // This loop takes only the Preferences page's Whole rows: the six location numbers, each with
    // the picture "###".
    for (const FieldDesc &f : kFields) {
        if (f.page != PreferencesPage || f.kind != Kind::Whole)
            continue;
        auto *edit = new QLineEdit(page);
        edit->setObjectName(f.column);
        edit->setValidator(maskValidator(f.mask, edit));
        form->addRow(f.caption, edit);
        m_fields.push_back({&f, edit, f.column});
    }
    layout->addLayout(form);

    // The page length is kept but not offered.
    dbtxtPageLength = new QLineEdit(page);
    // It is not in m_fields, so loading and Ok never touch it. inputRejected fires when its
    // two-digit validator refuses a key, and the handler shows an error box.
    dbtxtPageLength->setObjectName("PageLength");
    dbtxtPageLength->setValidator(maskValidator({2, 0}, dbtxtPageLength));
    dbtxtPageLength->hide();
    pricing::connectGuarded(dbtxtPageLength, &QLineEdit::inputRejected, this,
                            [this] { dbtxtPageLengthError(); });
    layout->addWidget(dbtxtPageLength);
    layout->addStretch(1);
}

void TSetupDialog::buildFieldPage(QWidget *page, int pageNo)
{
    auto *outer = new QVBoxLayout(page);
    // The Business page's heading goes first, and FormShow fills it on every showing.
    if (pageNo == BusinessPage) {
        lblRecCompany = new QLabel(page);
        lblRecCompany->setObjectName("lblRecCompany");
        outer->addWidget(lblRecCompany);
        outer->addWidget(new QLabel("5 Lines Of  Company Letterhead\nOn Customer Quote", page));
    }
    auto *form = new QFormLayout;
    outer->addLayout(form);
    // Rows come in table order. Every widget other than a check box is a line edit, and
    // loadDealerFields and postDealerFields rely on that when they cast.
    for (const FieldDesc &f : kFields) {
        if (f.page != pageNo)
            continue;
        QWidget *widget = nullptr;
        if (f.kind == Kind::Check) {
            auto *box = new QCheckBox(f.caption, page);
            form->addRow(box);
            widget = box;
        } else {
            auto *edit = new QLineEdit(page);
            if (f.kind == Kind::Number || f.kind == Kind::Whole)
                edit->setValidator(maskValidator(f.mask, edit));
            if (f.kind == Kind::Text)
                edit->setMaxLength(f.maxLength);
            // The input mask shows its parentheses, space, dash and blanks even when nothing is
            // typed; postDealerFields allows for that.
            if (std::string_view(f.column) == "BusFax")
                edit->setInputMask("(999) 999-9999;_");
            // Display fields cannot be edited here. showPassWordAndShipTo refreshes them after the
            // ship-to viewer closes or the password changes.
            if (f.kind == Kind::Display)
                edit->setEnabled(false);
            // The password shows as dots and is read-only; it changes only through "Change
            // Password".
            if (f.kind == Kind::Masked) {
                edit->setReadOnly(true);
                edit->setEchoMode(QLineEdit::Password);
                dbtxtPassWord = edit;
            }
            auto *label = new QLabel(f.caption, page);
            form->addRow(label, edit);
            // The label and the edit are kept so pSetMaxFreightVisible can show or hide them
            // together.
            if (std::string_view(f.column) == "DFreightMax") {
                lblFreightMax = label;
                dbtxtFreightMax = edit;
            }
            widget = edit;
        }
        widget->setObjectName(f.column);
        // The field stays loaded while hidden, so Ok writes back the value it had.
        if (!f.visible) {
            widget->hide();
            widget->setEnabled(false);
        }
        m_fields.push_back({&f, widget, f.column});
    }
    if (pageNo == SettingsPage) {
        dbcbInstallType = new QComboBox(page);
        dbcbInstallType->setObjectName("DInstallType");
        for (const char *type : kInstallTypes)
            dbcbInstallType->addItem(type);
        // The Installation Type combo is not a table row. With the Settings page's twenty rows,
        // rowCount() - 4 is 16, so it goes after "Freight Minimum" and before the last four rows:
        // tax on freight, freight maximum, the password and the hidden lead-time box. Adding a
        // Settings row to the end of the table moves the combo.
        form->insertRow(form->rowCount() - 4, "Installation Type:", dbcbInstallType);
        // Changing the type reformats the Installation Factor to the new type's mask.
        pricing::connectGuarded(dbcbInstallType, &QComboBox::currentIndexChanged, this,
                                [this] { dbcbInstallTypeChange(); });
        btnChangePassword = new QPushButton("Change Password", page);
        btnChangePassword->setObjectName("btnChangePassword");
        outer->addWidget(btnChangePassword);
        pricing::connectGuarded(btnChangePassword, &QPushButton::clicked, this,
                                [this] { btnChangePasswordClick(); });
        outer->addWidget(
            new QLabel("( Note: Enter Percentages as: 5 for 5%, 10 for 10%, etc. )", page));
        outer->addWidget(new QLabel("*Default = values that get assigned to a new quote", page));
    }
    if (pageNo == BusinessPage) {
        btnOtherAddresses = new QPushButton("Shipping Addresses", page);
        btnOtherAddresses->setObjectName("btnOtherAddresses");
        outer->addWidget(btnOtherAddresses);
        pricing::connectGuarded(btnOtherAddresses, &QPushButton::clicked, this,
                                [this] { btnOtherAddressesClick(); });
    }
    // The stretch must stay last, because buildEmailPage inserts its additions before it using
    // count() - 1.
    outer->addStretch(1);
}

void TSetupDialog::buildEmailPage(QWidget *page)
{
    // This builds the two Email rows of kFields and then reuses the page's layout. The cast holds
    // because buildFieldPage gave the page a QVBoxLayout.
    buildFieldPage(page, EmailPage);
    auto *outer = static_cast<QVBoxLayout *>(page->layout());
    xbShowStatus = new QCheckBox("Show Status Box?", page);
    xbShowStatus->setObjectName("xbShowStatus");
    // A click here with Ctrl and Alt held reveals the host fields, through the dialog's event
    // filter.
    xbShowStatus->installEventFilter(this);
    outer->insertWidget(outer->count() - 1, xbShowStatus);
    auto *form = new QFormLayout;
    for (const HostField &h : kHostFields) {
        auto *label = new QLabel(h.caption, page);
        auto *edit = new QLineEdit(page);
        edit->setObjectName(h.column);
        edit->setMaxLength(kHostFieldLength);
        edit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(h.host ? "[A-Za-z0-9.-]{0,60}" : "[\\x21-\\x7E]{0,60}"), edit));
        form->addRow(label, edit);
        HostUserIdFields.push_back(label);
        HostUserIdFields.push_back(edit);
        // Being static, this single desc outlives the dialog, so every Bound that points to it
        // stays valid. It gives Text kind and the 60-character limit, while the Bound supplies the
        // real column.
        static const FieldDesc hostDesc{"", "", EmailPage, Kind::Text, {0, 0}, kHostFieldLength};
        m_fields.push_back({&hostDesc, edit, h.column});
    }
    outer->insertLayout(outer->count() - 1, form);
    // Hidden from the start, and FormShow hides them again on every showing.
    pSetHostUserIdFieldsVisible(false);
}

QWidget *TSetupDialog::dealerField(std::string_view column) const
{
    // The install-type combo is not in m_fields, so its name is matched first. Any other column is
    // found by a linear search, and an unknown one gives nullptr.
    if (column == "DInstallType")
        return dbcbInstallType;
    for (const Bound &b : m_fields)
        if (b.column == QString::fromUtf8(column.data(), int(column.size())))
            return b.widget;
    return nullptr;
}

// --- creation, showing, Ok and Cancel ---------------------------------------------------------

void TSetupDialog::FormCreate()
{
    setGeometry(0, 0, 800, 575);
    // The geometry is set first so the workstation adjusts the form from these bounds.
    m_workstation.FormAdjust(this);
    PageControl->setCurrentIndex(SettingsPage);
    // The preferences belong to the installation, whichever folder the program runs in.
    m_qdcIni = os::env().folder(os::Folder::Program) / pricing::kQdcIniName;
    // qdc.ini is read only once, here. FormShow does not read it again, so the boxes and the count
    // keep their state from one showing to the next.
    pSetPreferenceTabItems();
}

void TSetupDialog::showEvent(QShowEvent *event)
{
    // The fields are filled before the base class shows the dialog, on every showing.
    FormShow();
    QDialog::showEvent(event);
}

void TSetupDialog::FormShow()
{
    // Loading must come first: pSetInstallFactMask reads the loaded install type and reformats the
    // loaded factor to its mask. For example, 2.5 loads as "2.500" and becomes "2.50" under
    // "Cabinet Count".
    loadDealerFields();
    pSetInstallFactMask();
    pSetlbPkgDefaultIndex();
    // The host fields are hidden again on each showing, so Ctrl+Alt and a click are needed every
    // time.
    pSetHostUserIdFieldsVisible(false);
    if (Quote->tShipTo.isOpen())
        Quote->tShipTo.first();
    // The freight maximum shows only where the workstation offers it (it never does).
    pSetMaxFreightVisible(state().ShowMaxFreight);
    // The purchase order goes to the maker, so the heading names the maker.
    lblRecCompany->setText(QString::fromStdString("Your Company`s Purchase Order Information For " +
                                                  state().CompanyName));
}

void TSetupDialog::loadDealerFields()
{
    // Every bound field is filled from the current dealer row according to its kind; the install
    // type is selected afterwards.
    db::Table &dealer = Quote->Dealer;
    for (const Bound &b : m_fields) {
        const std::string column = b.column.toStdString();
        // A column the dealer table lacks leaves its widget disabled and unfilled, and Ok skips
        // that column too.
        if (!dealer.fieldExists(column)) {
            b.widget->setEnabled(false);
            continue;
        }
        const db::Field field = dealer.field(column);
        if (auto *box = qobject_cast<QCheckBox *>(b.widget)) {
            box->setChecked(field.asBool());
            continue;
        }
        auto *edit = static_cast<QLineEdit *>(b.widget);
        switch (b.desc->kind) {
        // Number fields show their mask's decimals, so 1.25 shows as "1.250" under kMultiplier.
        case Kind::Number:
            edit->setText(pricing::formatMasked(field.asDouble(), b.desc->mask));
            break;
        case Kind::Whole:
            // A null whole number shows as empty text, not as 0.
            edit->setText(field.isNull() ? QString() : QString::number(field.asInt()));
            break;
        // Text, Display and Masked fields show the column as text.
        default:
            edit->setText(QString::fromStdString(field.asString()));
        }
    }
    // Blocked so that setting the type does not reformat the factor here; FormShow calls
    // pSetInstallFactMask itself right after.
    const QSignalBlocker block(dbcbInstallType);
    const int type =
        dbcbInstallType->findText(QString::fromStdString(dealer.field("DInstallType").asString()));
    // A stored type that is not in the list gives -1, which becomes index 0, "Percent Actual".
    dbcbInstallType->setCurrentIndex(std::max(type, 0));
}

void TSetupDialog::showPassWordAndShipTo()
{
    // Only the rows that other dialogs write are refreshed, so the dealer's unsaved edits in the
    // other fields are kept.
    for (const Bound &b : m_fields)
        if (b.desc->kind == Kind::Display || b.desc->kind == Kind::Masked)
            static_cast<QLineEdit *>(b.widget)->setText(
                QString::fromStdString(Quote->Dealer.field(b.column.toStdString()).asString()));
}

void TSetupDialog::postDealerFields()
{
    // Every field is checked before the row is touched.
    std::vector<std::pair<std::string, db::Value>> values;
    for (const Bound &b : m_fields) {
        const std::string column = b.column.toStdString();
        // Display and Masked rows are written by other dialogs, and missing columns were never
        // loaded, so neither is posted here.
        if (b.desc->kind == Kind::Display || b.desc->kind == Kind::Masked ||
            !Quote->Dealer.fieldExists(column))
            continue;
        if (auto *box = qobject_cast<QCheckBox *>(b.widget)) {
            values.emplace_back(column, db::Value(box->isChecked()));
            continue;
        }
        const QString text = static_cast<QLineEdit *>(b.widget)->text();
        if (b.desc->kind == Kind::Number || b.desc->kind == Kind::Whole) {
            // The factor's mask follows the combo as it stands at Ok. Index 0, "Percent Actual",
            // reads it as "##.###"; any other index reads it as "####.##".
            const pricing::NumberMask mask =
                column == "DInstallFactor" && dbcbInstallType->currentIndex() != 0 ? kAmountFactor
                                                                                   : b.desc->mask;
            const std::optional<double> value = pricing::parseMasked(text, mask);
            // A text that does not fit its mask stops Ok before the row is put into edit, and
            // btnOkClick shows the message.
            if (!value)
                throw std::invalid_argument("\"" + text.toStdString() + "\" is not a valid value");
            values.emplace_back(column, b.desc->kind == Kind::Whole
                                            ? db::Value(static_cast<long long>(*value))
                                            : db::Value(*value));
            continue;
        }
        // The fax mask shows its literals on an empty field.
        const bool emptyMask = !b.widget->property("inputMask").toString().isEmpty() &&
                               !text.contains(QRegularExpression("\\d"));
        // An input-masked edit with no digit typed is stored as an empty string instead of "(___)
        // ___-____". Once it holds any digit, it is stored as shown, literals included.
        values.emplace_back(column, db::Value(emptyMask ? std::string() : text.toStdString()));
    }
    // The install type is always written, as the combo's shown text.
    values.emplace_back("DInstallType", db::Value(dbcbInstallType->currentText().toStdString()));

    db::Table &dealer = Quote->Dealer;
    // All values are set within one edit. Any failure cancels the edit, which leaves the row as it
    // was, and passes the exception on to btnOkClick.
    dealer.edit();
    try {
        for (const auto &[column, value] : values)
            dealer.field(column).set(value);
        dealer.post();
    } catch (...) {
        dealer.cancel();
        throw;
    }
}

void TSetupDialog::btnOkClick()
{
    // An "Ok" that cannot store everything says why and keeps the dialog and its edits.
    try {
        // The dealer row is posted before qdc.ini is written, so a failed file write is reported
        // with the row already stored.
        postDealerFields();
        pSaveQDCIniFileSettings();
    } catch (const std::exception &e) {
        ui::prompts().error(e.what());
        return;
    }
    pSetAdminStuffVisible(false);
    accept();
}

void TSetupDialog::btnCancelClick()
{
    // Pending edits on the dealer row and the ship-to table are dropped. QDialog::reject is called
    // directly because this class's own reject() leads back here.
    if (Quote->Dealer.state() != db::Table::State::Browse)
        Quote->Dealer.cancel();
    if (Quote->tShipTo.isOpen() && Quote->tShipTo.state() != db::Table::State::Browse)
        Quote->tShipTo.cancel();
    pSetAdminStuffVisible(false);
    QDialog::reject();
}

void TSetupDialog::reject()
{
    // Esc and closing the window take the same path as Cancel.
    btnCancelClick();
}

void TSetupDialog::HelpBtnClick()
{
    // The help dialog is fitted by the workstation in the same way as this one.
    TdlgHelp help(this, [this](QWidget *form) { m_workstation.FormAdjust(form); });
    help.pSetStartRow(80);
    ui::prompts().runModal(help);
}

void TSetupDialog::dbcbInstallTypeChange()
{
    pSetInstallFactMask();
}

void TSetupDialog::pSetInstallFactMask()
{
    // DInstallFactor is always in m_fields, so dealerField finds it here.
    auto *factor = static_cast<QLineEdit *>(dealerField("DInstallFactor"));
    const pricing::NumberMask mask =
        dbcbInstallType->currentText() == "Percent Actual" ? kPercentFactor : kAmountFactor;
    // The shown value is kept, rounded to the new mask's decimals.
    const double value = QLocale::c().toDouble(factor->text().trimmed());
    factor->setValidator(maskValidator(mask, factor));
    factor->setText(pricing::formatMasked(value, mask));
}

// --- the package default ---------------------------------------------------------------------

bool TSetupDialog::filterPagesEvent(QObject *watched, QEvent *event)
{
    // Return and Enter on the package list take the selected entry and are consumed, so they go no
    // further.
    if (watched == lbPkgDefault && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pricing::runGuarded([this] { pPkgMethodDefaultSelected(); });
            return true;
        }
    }
    // The press is not consumed, so the click still toggles the box as usual.
    if (watched == xbShowStatus && event->type() == QEvent::MouseButtonPress) {
        const Qt::KeyboardModifiers held = static_cast<QMouseEvent *>(event)->modifiers();
        if ((held & Qt::ControlModifier) && (held & Qt::AltModifier))
            pSetHostUserIdFieldsVisible(true);
    }
    return QDialog::eventFilter(watched, event);
}

void TSetupDialog::pLoadPkgDefaultList()
{
    lbPkgDefault->clear();
    // Without a package parameter, the list stays empty.
    const int parm = Catalog->GetParmNo("PAK");
    if (parm <= 0)
        return;
    // The choices switched off are listed too, marked: taking one only beeps.
    for (const catalog::ChoiceEntry &choice : Catalog->fGetParmChoiceEntries(parm)) {
        auto *entry = new QListWidgetItem(QString::fromStdString(choice.item.name), lbPkgDefault);
        // UserRole holds the choice number handed to the quote, and UserRole + 1 holds whether the
        // choice is switched off.
        entry->setData(Qt::UserRole, choice.item.number);
        entry->setData(Qt::UserRole + 1, choice.unavailable);
    }
}

void TSetupDialog::pSetlbPkgDefaultIndex()
{
    const int parm = Catalog->GetParmNo("PAK");
    const int current = Quote->fGetPackageUserDefault();
    // If there is no package parameter or no stored default, the name is empty.
    const QString name = parm > 0 && current > 0
                             ? QString::fromStdString(Catalog->ChoiceName(parm, current))
                             : QString();
    // Entries are matched by their shown name. With no match the current row stays as it was, and
    // with several equal names the last one is selected.
    for (int i = 0; i < lbPkgDefault->count(); ++i)
        if (lbPkgDefault->item(i)->text() == name)
            lbPkgDefault->setCurrentRow(i);
}

void TSetupDialog::pPkgMethodDefaultSelected()
{
    const QListWidgetItem *entry = lbPkgDefault->currentItem();
    if (!entry)
        return;
    if (entry->data(Qt::UserRole + 1).toBool()) {
        ui::prompts().beep();
        return;
    }
    // The default is stored through the quote as soon as it is taken, not at Ok.
    Quote->pSetPackageUserDefault(entry->data(Qt::UserRole).toInt());
}

// --- preferences ----------------------------------------------------------------------------

void TSetupDialog::btnUpClick()
{
    // For example, at 20 the next value, 21, is held at 20.
    txtNotePadLines->setText(
        QString::number(std::min(fGetNotePadCount() + 1, pricing::kMaxNotePadLines)));
}

void TSetupDialog::btnDownClick()
{
    // An unreadable count reads as 0, so Down gives 1.
    txtNotePadLines->setText(
        QString::number(std::max(fGetNotePadCount() - 1, pricing::kMinNotePadLines)));
}

void TSetupDialog::dbtxtPageLengthError()
{
    ui::prompts().error("Invalid Page Length Value");
}

void TSetupDialog::pSetPreferenceTabItems()
{
    // The reader has already forced the line count into 1-20.
    const pricing::QdcPreferences read = pricing::readQdcPreferences(m_qdcIni);
    for (std::size_t i = 0; i < xbPreferences.size(); ++i)
        xbPreferences[i]->setChecked(read.ticked[i]);
    txtNotePadLines->setText(QString::fromStdString(read.lineCount));
}

pricing::QdcPreferences TSetupDialog::preferences() const
{
    pricing::QdcPreferences shown;
    for (std::size_t i = 0; i < xbPreferences.size(); ++i)
        shown.ticked[i] = xbPreferences[i]->isChecked();
    // The count is rewritten from the number, so the file always gets plain digits.
    shown.lineCount = std::to_string(fGetNotePadCount());
    return shown;
}

void TSetupDialog::pSaveQDCIniFileSettings()
{
    // This raises os::OsError when the file cannot be replaced, and btnOkClick reports it.
    pricing::writeQdcPreferences(m_qdcIni, preferences());
}

namespace {
bool ticked(const std::array<QCheckBox *, 12> &boxes, pricing::QdcSwitchId id)
{
    // The boxes are indexed by the switch's place in QdcSwitchId, which follows kQdcSwitches.
    return boxes[std::size_t(id)]->isChecked();
}
} // namespace

using pricing::QdcSwitchId;
// Each of these getters reads its box as it stands now, whether it has been saved or not.
bool TSetupDialog::fGetTitleBarsInverted() const
{
    return ticked(xbPreferences, QdcSwitchId::TitleBarsInverted);
}
bool TSetupDialog::fGetHideGreenBar() const
{
    return ticked(xbPreferences, QdcSwitchId::HideGreenBar);
}
bool TSetupDialog::fGetShowNotePad() const
{
    return ticked(xbPreferences, QdcSwitchId::ShowNotePad);
}
bool TSetupDialog::fGetHideFinishUpCharge() const
{
    return ticked(xbPreferences, QdcSwitchId::HideFinishUpCharge);
}
bool TSetupDialog::fGetHideDrawer4() const
{
    return ticked(xbPreferences, QdcSwitchId::HideDrawer4);
}
bool TSetupDialog::fGetHideDrawer7() const
{
    return ticked(xbPreferences, QdcSwitchId::HideDrawer7);
}
bool TSetupDialog::fGetHideHinges() const
{
    return ticked(xbPreferences, QdcSwitchId::HideHinges);
}
bool TSetupDialog::fGetHidePulls() const
{
    return ticked(xbPreferences, QdcSwitchId::HidePulls);
}
bool TSetupDialog::fGetHideGrips() const
{
    return ticked(xbPreferences, QdcSwitchId::HideGrips);
}
bool TSetupDialog::fGetHideModsUpCharge() const
{
    return ticked(xbPreferences, QdcSwitchId::HideModsUpCharge);
}
bool TSetupDialog::fGetHideHorizLines() const
{
    return ticked(xbPreferences, QdcSwitchId::HideHorizLines);
}
bool TSetupDialog::fGetHideVertLines() const
{
    return ticked(xbPreferences, QdcSwitchId::HideVertLines);
}

int TSetupDialog::fGetNotePadCount() const
{
    // toInt gives 0 for text that is not a number.
    return txtNotePadLines->text().toInt();
}

bool TSetupDialog::fGetShowEMailStatus() const
{
    return xbShowStatus->isChecked();
}

// --- visibility switches ------------------------------------------------------------------------

void TSetupDialog::pSetHostUserIdFieldsVisible(bool Value)
{
    // Labels and edits are switched together, so each host row shows or hides as a whole.
    for (QWidget *w : HostUserIdFields)
        w->setVisible(Value);
}

void TSetupDialog::pSetGlobalProgramType(const std::string &InValue)
{
    m_programType = InValue;
}

void TSetupDialog::pSetEmailPageVisible(bool InValue)
{
    // EmailPage is also the Email tab's index, because the tabs are added in PageNo order.
    PageControl->setTabVisible(EmailPage, InValue);
}

void TSetupDialog::pSetMaxFreightVisible(bool Value)
{
    m_freightMaxVisible = Value;
    lblFreightMax->setVisible(Value);
    dbtxtFreightMax->setVisible(Value);
}

// --- ship-to addresses and the customer password ------------------------------------------------

void TSetupDialog::btnOtherAddressesClick()
{
    // Runs modally; the dealer's unsaved edits in the other fields stay as they are.
    TShipToViewer viewer(this);
    ui::prompts().runModal(viewer);
    // A new default address was written into the dealer row by the viewer.
    showPassWordAndShipTo();
}

void TSetupDialog::btnChangePasswordClick()
{
    // Customer service's phone number is read from the settings and added at the end of the
    // message.
    ui::prompts().information("This password is the same password that you use for Velto Access\r\r"
                              "If you do not know the password, please call Customer Service.\r\r" +
                              os::Settings::get(pricing::kCustomerServicePhone));
    // Cancelling or closing the password dialog changes nothing.
    if (ui::prompts().runModal(*CustPassWord) != QDialog::Accepted)
        return;
    pValidateCustomerPassword(CustPassWord->fGetPassWord());
}

void TSetupDialog::pValidateCustomerPassword(const std::string &password)
{
    // A fault is only shown, and nothing is stored. Otherwise the password goes to the quote and
    // the masked field is refreshed from the dealer row.
    const std::string fault = pricing::customerPasswordFault(password);
    if (!fault.empty()) {
        ui::prompts().information(fault);
        return;
    }
    Quote->pSetCustNoPassword(password);
    showPassWordAndShipTo();
}

// --- TCustPassWord ------------------------------------------------------------------------------

namespace {

// "Password Dialog" with "Enter password:" over an edit that shows "*" per character.
QVBoxLayout *passwordEntry(QDialog *dialog, QLineEdit *&edit)
{
    // Sets edit through the reference and returns the layout, so each dialog adds its own buttons
    // below the edit.
    dialog->setWindowTitle("Password Dialog");
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(new QLabel("Enter password:", dialog));
    edit = new QLineEdit(dialog);
    edit->setObjectName("Password");
    edit->setEchoMode(QLineEdit::Password);
    layout->addWidget(edit);
    return layout;
}

} // namespace

TCustPassWord::TCustPassWord(QWidget *parent) : QDialog(parent)
{
    setObjectName("CustPassWord");
    auto *layout = passwordEntry(this, Password);
    auto *buttons = new QHBoxLayout;
    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    CancelBtn = new QPushButton("Cancel", this);
    CancelBtn->setObjectName("CancelBtn");
    btnReset = new QPushButton("Reset", this);
    btnReset->setObjectName("btnReset");
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(btnReset);
    layout->addLayout(buttons);
    // OK and Cancel only close the dialog; the caller reads the password after OK.
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    pricing::connectGuarded(btnReset, &QPushButton::clicked, this, [this] { btnResetClick(); });
    // textEdited fires when the user types or pastes, not on the clear() in btnResetClick.
    pricing::connectGuarded(Password, &QLineEdit::textEdited, this, [this] { PasswordKeyUp(); });
}

void TCustPassWord::showEvent(QShowEvent *event)
{
    // Every showing starts with an empty, enabled, focused field.
    btnResetClick();
    QDialog::showEvent(event);
}

void TCustPassWord::PasswordKeyUp()
{
    // At eight characters the edit is disabled and focus moves to OK, so a ninth cannot be typed.
    // A paste can still bring in more, which customerPasswordFault then refuses. Reset enables the
    // edit again.
    if (Password->text().size() < 8)
        return;
    OKBtn->setFocus();
    Password->setEnabled(false);
}

void TCustPassWord::btnResetClick()
{
    Password->setEnabled(true);
    Password->clear();
    Password->setFocus();
}

std::string TCustPassWord::fGetPassWord() const
{
    return Password->text().toStdString();
}

// --- TSpecialPassWordDialog
// -----------------------------------------------------------------------

TSpecialPassWordDialog::TSpecialPassWordDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("SpecialPassWordDialog");
    auto *layout = passwordEntry(this, Password);
    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    layout->addWidget(OKBtn);
    pricing::connectGuarded(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
}

void TSpecialPassWordDialog::OKBtnClick()
{
    // The text is upper-cased before the check. A wrong code leaves the dialog open with no
    // message.
    if (pricing::isAccessCode(Password->text().toUpper().toStdString(),
                              pricing::kSpecialPassWordPurpose))
        accept();
}
