// The Setup dialog's administration page: the access-code buttons, the users grid and its
// popup menu, the logon switch; the client-settings dialog and the table viewer.

#include "pricing/setup/setup_dialog.h"

#include "platform/os/env.h"
#include "platform/ui/prompts.h"
#include "pricing/base/access_code.h"
#include "pricing/base/dealer_id.h"
#include "pricing/base/handler_guard.h"
#include "pricing/setup/users_dialog.h"
#include "quotes/quote.h"
#include "quotes/quoteschema.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

// Nothing in this file assigns these. The handlers below dereference them without a check, so they
// must be set before the admin buttons or the client-settings menu item run.
TdlgClient *dlgClient = nullptr;
TdlgClientEU *dlgClientEU = nullptr;
TdlgVersion *dlgVersion = nullptr;

namespace {

// The users grid: title, column; "Password" shows one fixed mask, never its length.
struct UserColumn
{
    const char *title;
    const char *column;
};
// Column positions matter. pLoadUsersGrid shows every column from index 4 on as Yes/No.
// dbgUserRowChosen reads the user's id from column 0, so SalesmanId must stay first.
const UserColumn kUserColumns[] = {
    {"Dealer ID", "SalesmanId"},  {"MachineName", "MachineName"},
    {"User Name", "UserName"},    {"P W", "Password"},
    {"S. A. Q.", "SeeAllQuotes"}, {"  A. T.  ", "AllowTransmit"},
    {"  S. R.  ", "ShowReports"}, {" U. C. S.", "UseClientSettings"},
};
// The same six characters stand for every password, whatever its length.
constexpr const char *kPasswordMask = "******";

// Indexed by code kind minus one: kind 1 unlocks the admin panel, 2 shows version info, 3 shows
// the dealer table.
const std::string_view kAdminPurposes[] = {
    pricing::kUnLockAdminPurpose, pricing::kVersionInfoPurpose, pricing::kDealerTablePurpose};

// Leaves out Qt::ItemIsEditable, so a cell can be selected but never typed into.
QTableWidgetItem *readOnly(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// Asks for the code of button `kind`; false when the dealer cancels, and false after the
// message when the code is not today's. A cancel is no wrong code, so it gets no message.
bool askAdminCode(int kind)
{
    const std::optional<std::string> typed =
        ui::prompts().input("Password Request", "Enter Password", "", true);
    if (!typed)
        return false;
    if (TSetupDialog::fValidateAdminPassword(*typed, kind))
        return true;
    ui::prompts().error("Invalid password entered!");
    return false;
}

} // namespace

// --- the page -------------------------------------------------------------------------------

void TSetupDialog::buildAdministrationPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    auto *buttons = new QHBoxLayout;
    btnUnLockAdmin = new QPushButton("UnLock Admin", page);
    btnUnLockAdmin->setObjectName("btnUnLockAdmin");
    btnShowVersionInfo = new QPushButton("S.V.I", page);
    btnShowVersionInfo->setObjectName("btnShowVersionInfo");
    btnShowDealerTable = new QPushButton("S.D.T.", page);
    btnShowDealerTable->setObjectName("btnShowDealerTable");
    buttons->addWidget(btnUnLockAdmin);
    buttons->addWidget(btnShowVersionInfo);
    buttons->addWidget(btnShowDealerTable);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    // Holds the users grid, its legend and the logon switch. It stays hidden until btnUnLockAdmin
    // accepts a code.
    pnlAdmin = new QWidget(page);
    pnlAdmin->setObjectName("pnlAdmin");
    auto *admin = new QVBoxLayout(pnlAdmin);
    dbgUser = new QTableWidget(0, int(std::size(kUserColumns)), pnlAdmin);
    dbgUser->setObjectName("dbgUser");
    QStringList titles;
    for (const UserColumn &c : kUserColumns)
        titles << c.title;
    dbgUser->setHorizontalHeaderLabels(titles);
    dbgUser->verticalHeader()->hide();
    // No cell editing. Every change goes through the context-menu actions below, which write the
    // table and then rebuild the grid.
    dbgUser->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgUser->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgUser->setSelectionMode(QAbstractItemView::SingleSelection);
    // With this policy, the actions added to dbgUser become its right-click menu.
    dbgUser->setContextMenuPolicy(Qt::ActionsContextMenu);
    admin->addWidget(dbgUser);
    // Adds one menu action to the grid and connects it through connectGuarded to the given
    // handler.
    auto item = [this](const char *text, auto handler) {
        auto *action = new QAction(text, dbgUser);
        dbgUser->addAction(action);
        pricing::connectGuarded(action, &QAction::triggered, this, handler);
    };
    item("Change Show All Quotes Status (SAQ)", [this] { pChangeUserStatus("SeeAllQuotes"); });
    item("Change Allow Transmit Status (AT)", [this] { pChangeUserStatus("AllowTransmit"); });
    item("Change Show Reports Status (SR)", [this] { pChangeUserStatus("ShowReports"); });
    item("Change Use Client Settings Status (UCS)",
         [this] { pChangeUserStatus("UseClientSettings"); });
    item("Change User Name", [this] { pChangeUserNameOrPassword("UserName"); });
    item("Change Password (PW)", [this] { pChangeUserNameOrPassword("Password"); });
    item("Add New User", [this] { pAddUser(); });
    item("Delete Current User", [this] { pDeleteUser(); });
    item("View Current User's Client Settings", [this] { ViewCurrentUsersClientSettings1Click(); });
    // cellClicked passes row and column; the lambda takes only the row, which Qt allows. The click
    // moves tUserInfo's cursor, and all menu actions act on that cursor row.
    pricing::connectGuarded(dbgUser, &QTableWidget::cellClicked, this,
                            [this](int row) { dbgUserRowChosen(row); });

    auto *legend = new QHBoxLayout;
    auto *current = new QLabel("Current User", pnlAdmin);
    // The same yellow marks the current user's row in pLoadUsersGrid.
    current->setStyleSheet("background: yellow;");
    legend->addWidget(current);
    for (const char *text :
         {" PW = password", "SAQ = See All Quotes", "AT =  Allow Transmit", "SR = See Reports"})
        legend->addWidget(new QLabel(text, pnlAdmin));
    legend->addStretch(1);
    admin->addLayout(legend);
    auto *logon = new QHBoxLayout;
    lblLoginRequired = new QLabel("Login Required?", pnlAdmin);
    lblLoginRequired->setObjectName("lblLoginRequired");
    lblLogonStatus = new QLabel(pnlAdmin);
    lblLogonStatus->setObjectName("lblLogonStatus");
    // QLabel has no double-click signal. The dialog's eventFilter watches this label and toggles
    // the logon setting on a double-click.
    lblLogonStatus->installEventFilter(this);
    logon->addWidget(lblLoginRequired);
    logon->addWidget(lblLogonStatus);
    logon->addStretch(1);
    admin->addLayout(logon);
    // The locked panel keeps its place, so the buttons stay at the top of the page.
    QSizePolicy keepPlace = pnlAdmin->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    pnlAdmin->setSizePolicy(keepPlace);
    layout->addWidget(pnlAdmin, 1);
    // The page starts locked.
    pSetAdminStuffVisible(false);

    pricing::connectGuarded(btnUnLockAdmin, &QPushButton::clicked, this,
                            [this] { btnUnLockAdminClick(); });
    pricing::connectGuarded(btnShowVersionInfo, &QPushButton::clicked, this,
                            [this] { btnShowVersionInfoClick(); });
    pricing::connectGuarded(btnShowDealerTable, &QPushButton::clicked, this,
                            [this] { btnShowDealerTableClick(); });
}

// --- access codes ---------------------------------------------------------------------------

bool TSetupDialog::fValidateAdminPassword(const std::string &InString, int Inval)
{
    // Kinds outside 1..3 fail before kAdminPurposes is indexed.
    if (Inval < 1 || Inval > int(std::size(kAdminPurposes)))
        return false;
    // The typed text is uppercased first, so "abc" and "ABC" are checked alike.
    return pricing::isAccessCode(QString::fromStdString(InString).toUpper().toStdString(),
                                 kAdminPurposes[Inval - 1]);
}

void TSetupDialog::btnUnLockAdminClick()
{
    if (askAdminCode(1))
        pShowUserInfo();
}

void TSetupDialog::btnShowVersionInfoClick()
{
    if (!askAdminCode(2))
        return;
    // The table is closed on both paths: after a normal return and, before rethrowing, after an
    // exception. It is never left open.
    Quote->pOpenVersionInfoTable();
    try {
        dlgVersion->pShow(1);
    } catch (...) {
        Quote->pCloseVersionInfoTable();
        throw;
    }
    Quote->pCloseVersionInfoTable();
}

void TSetupDialog::btnShowDealerTableClick()
{
    // Unlike the version table, the dealer table is not opened or closed here.
    if (askAdminCode(3))
        dlgVersion->pShow(2);
}

// --- users and the logon switch -----------------------------------------------------------

void TSetupDialog::pShowUserInfo()
{
    // The logon label and the grid are filled before the panel becomes visible.
    pLoadLogonRequired();
    pLoadUsersGrid();
    pSetAdminStuffVisible(true);
}

void TSetupDialog::pLoadLogonRequired()
{
    // Start-up asks for a logon exactly when the row reads "True"; the label says the same.
    lblLogonStatus->setText(Quote->fGetVersionInfo("LogonRequired") == "True" ? "YES" : "NO");
}

void TSetupDialog::pSetAdminStuffVisible(bool Value)
{
    pnlAdmin->setVisible(Value);
    lblLoginRequired->setVisible(Value);
    lblLogonStatus->setVisible(Value);
}

void TSetupDialog::lblLogonRequiredDblClick()
{
    pGoChangeLogonStatus();
}

void TSetupDialog::pGoChangeLogonStatus()
{
    // Only Yes changes anything; No or any other answer leaves the setting as it is.
    if (ui::prompts().confirm("Do you really want to the change the logon status?\r"
                              " Click Yes, otherwise click No to cancel.") != ui::Answer::Yes)
        return;
    // The label's own text is the state being flipped. pLoadLogonRequired must therefore have set
    // it first, as pShowUserInfo does before the panel shows. For example, "NO" writes "True" and
    // shows "YES".
    const bool required = lblLogonStatus->text() == "NO";
    Quote->pUpdateVersionInfo("LogonRequired", required ? "True" : "False");
    lblLogonStatus->setText(required ? "YES" : "NO");
}

void TSetupDialog::pLoadUsersGrid()
{
    db::Table &users = Quote->tUserInfo;
    // Remembers the cursor row's id so the same user is reselected after the rebuild. On an empty
    // table nothing is remembered, and no rows get added.
    const std::string selected = users.isEmpty() ? "" : users.field("SalesmanId").asString();
    const std::string currentUser = state().CurrentUserId;
    // Blocks dbgUser's signals while rows are removed, inserted and reselected.
    const QSignalBlocker block(dbgUser);
    dbgUser->setRowCount(0);
    int selectedRow = 0;
    // The loop leaves tUserInfo's cursor at eof. The dbgUserRowChosen call below moves it back
    // onto the selected user.
    for (users.first(); !users.eof(); users.next()) {
        const int row = dbgUser->rowCount();
        dbgUser->insertRow(row);
        const std::string id = users.field("SalesmanId").asString();
        for (int c = 0; c < int(std::size(kUserColumns)); ++c) {
            const std::string_view column = kUserColumns[c].column;
            QString text;
            // Example: a user whose SeeAllQuotes is true shows "Yes" in column 4, and every
            // password cell shows the mask.
            if (column == "Password")
                text = kPasswordMask;
            else if (c >= 4)
                text = users.field(column).asBool() ? "Yes" : "No";
            else
                text = QString::fromStdString(users.field(column).asString());
            QTableWidgetItem *cell = readOnly(text);
            // Every cell of the logged-in user's row is highlighted.
            if (id == currentUser)
                cell->setBackground(Qt::yellow);
            dbgUser->setItem(row, c, cell);
        }
        if (id == selected)
            selectedRow = row;
    }
    // With no rows, nothing is selected and the cursor stays where the loop left it.
    if (dbgUser->rowCount() > 0) {
        dbgUser->selectRow(selectedRow);
        dbgUserRowChosen(selectedRow);
    }
}

void TSetupDialog::dbgUserRowChosen(int row)
{
    // item is null for a row with no cell, and then the cursor is not moved.
    const QTableWidgetItem *id = dbgUser->item(row, 0);
    if (id)
        Quote->tUserInfo.findKey({id->text().toStdString()});
}

void TSetupDialog::pChangeUserStatus(const std::string &InField)
{
    if (Quote->tUserInfo.isEmpty())
        return;
    // Reads the cursor row's current flag and writes its negation. The grid is then rebuilt to
    // match, keeping the same user selected.
    Quote->pToggleUserInfoBoolean(InField, !Quote->fGetUserBooleanStatus(InField));
    pLoadUsersGrid();
}

void TSetupDialog::pChangeUserNameOrPassword(const std::string &InField)
{
    if (Quote->tUserInfo.isEmpty())
        return;
    const bool password = InField == "Password";
    const std::optional<std::string> typed =
        password ? ui::prompts().input("Please Input New Password",
                                       " 6 characters minimum\r10 characters maximum", "", true)
                 : ui::prompts().input("Please Input New User Name",
                                       " 4 characters minimum\r20 characters maximum", "");
    // Bounds are size() of the returned string: 6 to 10 for a password, 4 to 20 for a name. For
    // example, a three-character name fails. A cancelled prompt gets the same message.
    const std::size_t low = password ? 6 : 4;
    const std::size_t high = password ? 10 : 20;
    if (!typed || typed->size() < low || typed->size() > high) {
        ui::prompts().information("You input is either too short or too long.\r"
                                  "Please try again and note the size requirements.");
        return;
    }
    Quote->pToggleUserInfoString(InField, *typed);
    pLoadUsersGrid();
}

void TSetupDialog::pAddUser()
{
    // A new user with the default rights; the registry and the current user stay as they are.
    const std::string id = pricing::makeDealerId(
        [](const std::string &candidate) { return Quote->fUserExists(candidate); });
    try {
        Quote->pAddUserWithClientField(
            id, QString::fromStdString(os::env().userName()).toUpper().toStdString(),
            os::env().computerName());
    } catch (const std::exception &e) {
        ui::prompts().error(e.what());
    }
    // The grid is rebuilt whether or not the add threw.
    pLoadUsersGrid();
}

void TSetupDialog::pDeleteUser()
{
    // With fewer than two users, nothing is deleted.
    if (Quote->fUserInfoTableRecordCount() < 2) {
        ui::prompts().information("Delete Action Canceled\rYou must always have at least one user");
        return;
    }
    // The id comes from the cursor row, which pLoadUsersGrid and grid clicks keep on the selected
    // user.
    const std::string id = Quote->tUserInfo.field("SalesmanId").asString();
    if (id == state().CurrentUserId) {
        ui::prompts().information("The Salesman cannot be deleted.");
        return;
    }
    if (ui::prompts().confirm("Are you sure you want to delete?") != ui::Answer::Yes)
        return;
    try {
        Quote->pDeleteUserWithClientField();
    } catch (const std::exception &e) {
        ui::prompts().error(e.what());
    }
    pLoadUsersGrid();
}

void TSetupDialog::ViewCurrentUsersClientSettings1Click()
{
    if (Quote->tUserInfo.isEmpty())
        return;
    // Edition codes "FA" and "VTFA" use the EU dialog and its option list; every other code uses
    // the standard one.
    TdlgClient &dialog = pricing::isFramelessEdition(m_programType) ? *dlgClientEU : *dlgClient;
    dialog.pSetSelectedUser(Quote->tUserInfo.field("SalesmanId").asString(),
                            Quote->tUserInfo.field("UserName").asString());
    ui::prompts().runModal(dialog);
}

// --- the client-settings dialog -------------------------------------------------------------

namespace pricing {

// Each entry is a group, an option name and a caption. TdlgClient opens a new group box whenever
// the group differs from the previous entry's, so a group's entries must stay adjacent. The name,
// prefixed "cd" or "cu", becomes the object name of the value labels, which pLoadLabels matches
// against OptionName rows.
const std::vector<ClientOptionLabel> kClientOptions = {
    {"Disable Construction", "Regular", "Standard"},
    {"Disable Construction", "Deluxe", "Deluxe"},
    {"Disable Construction", "Ultimate", "Ultimate"},
    {"Disable Construction", "Basics", "Basics"},
    {"Disable Construction", "Contractor", "Contractor"},
    {"Disable Construction", "Gristane", "Gristane"},
    {"Disable Catalog", "Kobrant", "Kobrant"},
    {"Disable Catalog", "OrvStock", "Orvalin Stock"},
    {"Disable Catalog", "OrvCustom", "Orvalin Custom"},
    {"Disable Specie", "Oak", "Oak"},
    {"Disable Specie", "Hickory", "Hickory"},
    {"Disable Specie", "Alder", "Alder"},
    {"Disable Specie", "Maple", "Maple"},
    {"Disable Specie", "Cherry", "Cherry"},
    {"Disable Specie", "Birch", "Birch"},
    {"Disable Specie", "Caswyns", "Caswyns"},
    {"Disable Drawers Box", "FiberDrawers", "Fiber Drawers"},
    {"Disable Drawers Box", "DovetailMid", "Dovetailed MIDgrade"},
    {"Disable Drawers Box", "DovetailBLUM", "Dovetailed BLUM"},
    {"Disable Door handles", "DoorFingerGrip", "Finger Grip"},
    {"Disable Hinge", "StandardHinges", "Standard Hinges"},
    {"Disable Hinge", "SoftCloseHinges", "SoftClose Hinges"},
};

const std::vector<ClientOptionLabel> kClientOptionsEU = {
    {"Disable", "FA_WoodGrain", "WoodGrain"},
    {"Disable", "FA_Grey", "Grey"},
    {"Disable", "FA_White", "White"},
    {"Disable", "FA_Plywood", "Plywood"},
    {"Disable", "FA_TradWoods", "TradWoods"},
    {"Disable", "FA_ExoticWoods", "ExoticWoods"},
    {"Disable", "FA_Foils", "Foils"},
    {"Disable", "FA_Metals", "Metals"},
    {"Disable", "FA_OrvStock", "Orvalin Stock"},
    {"Disable", "FA_OrvCustom", "Orvalin Custom"},
    {"Disable", "Tandem", "Tandem"},
    {"Disable", "Stainless", "Stainless"},
    {"Disable", "DovetailMid", "Dovetailed MIDgrade"},
    {"Disable", "DovetailBLUM", "Dovetailed BLUM"},
    {"Disable Specie", "Oak", "Oak"},
    {"Disable Specie", "Hickory", "Hickory"},
    {"Disable Specie", "Alder", "Alder"},
    {"Disable Specie", "Maple", "Maple"},
    {"Disable Specie", "Cherry", "Cherry"},
    {"Disable Specie", "Birch", "Birch"},
    {"Disable Specie", "Caswyns", "Caswyns"},
};

// Exact, case-sensitive match on the two codes.
bool isFramelessEdition(const std::string &editionCode)
{
    return editionCode == "FA" || editionCode == "VTFA";
}

} // namespace pricing

TdlgClient::TdlgClient(QWidget *parent, const std::vector<pricing::ClientOptionLabel> &options)
    : QDialog(parent)
{
    setObjectName("dlgClient");
    setWindowTitle("Specific User Client Settings");
    auto *layout = new QVBoxLayout(this);
    lblUserClient = new QLabel(this);
    lblUserClient->setObjectName("lblUserClient");
    layout->addWidget(lblUserClient);
    // The options scroll, so on a small screen the dialog leaves room for its title bar and
    // keeps Close reachable; on a larger one every option shows at once.
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *page = new QWidget(scroll);
    auto *groups = new QVBoxLayout(page);
    groups->setContentsMargins(0, 0, 0, 0);
    QGridLayout *grid = nullptr;
    std::string group;
    for (const pricing::ClientOptionLabel &option : options) {
        // The first option, and every later one whose group changes, opens a new group box with
        // its own grid. Options are appended as rows of the current grid.
        if (option.group != group) {
            group = option.group;
            auto *box = new QGroupBox(option.group, page);
            grid = new QGridLayout(box);
            groups->addWidget(box);
        }
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(option.caption, this), row, 0);
        auto *defaultValue = new QLabel(this);
        // "cd" marks the default value and "cu" the user value. label() finds both by these names,
        // and eventFilter toggles only "cu" labels.
        defaultValue->setObjectName(QString("cd") + option.name);
        auto *userValue = new QLabel(this);
        userValue->setObjectName(QString("cu") + option.name);
        // A double-click on a user value toggles it through this dialog's eventFilter.
        userValue->installEventFilter(this);
        // Sized for either value before any is loaded, so the page the options scroll on is
        // as wide as its values need.
        for (QLabel *value : {defaultValue, userValue})
            value->setMinimumWidth(value->fontMetrics().horizontalAdvance("YES") + 8);
        grid->addWidget(defaultValue, row, 1);
        grid->addWidget(userValue, row, 2);
    }
    scroll->setWidget(page);
    const QSize wanted = page->sizeHint();
    const QScreen *screen = QApplication::primaryScreen();
    // The scroll area asks for its full height but at most three quarters of the available screen
    // height. For example, with a 1000-pixel screen and a 900-pixel page, it asks for 750 and the
    // rest scrolls. Without a screen, it asks for the full height.
    const int room = screen ? screen->availableGeometry().height() * 3 / 4 : wanted.height();
    // The vertical scroll bar's width is added, so a scrolling page never needs a horizontal bar,
    // which is switched off.
    scroll->setMinimumSize(wanted.width() + scroll->verticalScrollBar()->sizeHint().width(),
                           std::min(wanted.height(), room));
    layout->addWidget(scroll);
    btnClose = new QPushButton("Close", this);
    btnClose->setObjectName("btnClose");
    layout->addWidget(btnClose);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

void TdlgClient::pSetSelectedUser(const std::string &InSalesman, const std::string &InUser)
{
    // pLoadLabels and pToggleUserSetting both read and write column "C" plus this id, so this must
    // be called before the dialog shows.
    m_salesman = InSalesman;
    setWindowTitle(QString::fromStdString("Specific User Client Settings for User/Client  -  " +
                                          InUser + "  ( " + InSalesman + " )"));
    lblUserClient->setText(QString::fromStdString(InUser + "  ( " + InSalesman + " )"));
}

void TdlgClient::showEvent(QShowEvent *event)
{
    // Labels are reloaded on every show, so a reused dialog reflects the user set last.
    pricing::runGuarded([this] { FormShow(); });
    QDialog::showEvent(event);
}

void TdlgClient::FormShow()
{
    pLoadLabels();
}

QLabel *TdlgClient::label(std::string_view name) const
{
    // findChild searches all descendants by object name and returns null when none matches.
    return findChild<QLabel *>(QString::fromUtf8(name.data(), int(name.size())));
}

void TdlgClient::pLoadLabels()
{
    db::Table &client = Quote->tClient;
    // Closing first means the PRIMARY index is set on a closed table, before the reopen. The table
    // is closed again after the loop.
    client.close();
    client.setIndexName("PRIMARY");
    quotes::openQuoteTable(client, quotes::quoteTable("ClientSettings"));
    // Example: salesman "1234" reads column "C1234". If the column is missing, every user value
    // shows "no".
    const std::string column = "C" + m_salesman;
    const bool hasColumn = client.fieldExists(column);
    for (client.first(); !client.eof(); client.next()) {
        const std::string option = client.field("OptionName").asString();
        QLabel *defaultValue = label("cd" + option);
        QLabel *userValue = label("cu" + option);
        // Rows whose option has no labels in this dialog's list are skipped. An example is a
        // FA_Grey row in the standard dialog.
        if (!defaultValue || !userValue)
            continue;
        // The text is the state: pToggleUserSetting treats only "YES" as on.
        defaultValue->setText(client.field("CDefault").asBool() ? "YES" : "no");
        userValue->setText(hasColumn && client.field(column).asBool() ? "YES" : "no");
    }
    client.close();
}

bool TdlgClient::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is installed on the "cu" labels. The prefix check keeps other watched objects out
    // of the toggle.
    if (event->type() == QEvent::MouseButtonDblClick && watched->objectName().startsWith("cu")) {
        pricing::runGuarded([&] { pToggleUserSetting(static_cast<QLabel *>(watched)); });
        // Returning true consumes the double-click.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TdlgClient::pToggleUserSetting(QLabel *Sender)
{
    // mid(2) strips the "cu" prefix, leaving the option name.
    const std::string option = Sender->objectName().mid(2).toStdString();
    // Any text but "YES" means the new value is on. Example: "no" writes true for this column, and
    // the label becomes "YES".
    const bool value = Sender->text() != "YES";
    Quote->pWriteToMasterClient(option, "C" + m_salesman, value);
    Sender->setText(value ? "YES" : "no");
}

TdlgClientEU::TdlgClientEU(QWidget *parent) : TdlgClient(parent, pricing::kClientOptionsEU)
{
    // Same dialog built with kClientOptionsEU, under its own object name.
    setObjectName("dlgClientEU");
}

// --- the table viewer -----------------------------------------------------------------------

namespace {

// Fills `grid` with the rows of `table`, columns by name; a password column shows one mask.
void fillGrid(QTableWidget *grid, db::Table &table)
{
    const db::TableDef &def = table.definition();
    // clear drops the previous items and headers, so one grid can show any table. Columns follow
    // the table's definition, in order.
    grid->clear();
    grid->setColumnCount(int(def.columns.size()));
    grid->setRowCount(0);
    QStringList titles;
    for (const db::Column &c : def.columns)
        titles << QString::fromStdString(c.name);
    grid->setHorizontalHeaderLabels(titles);
    // Filling moves the table's cursor to eof. The saved bookmark puts it back, so viewing does
    // not change the current row.
    const std::int64_t current = table.bookmark();
    for (table.first(); !table.eof(); table.next()) {
        const int row = grid->rowCount();
        grid->insertRow(row);
        for (int c = 0; c < int(def.columns.size()); ++c) {
            // Case-insensitive match, so "Password" and "PASSWORD" columns are both masked.
            const bool secret = QString::fromStdString(def.columns[std::size_t(c)].name)
                                    .compare("PassWord", Qt::CaseInsensitive) == 0;
            grid->setItem(row, c,
                          readOnly(secret ? QString(kPasswordMask)
                                          : QString::fromStdString(table.field(c).asString())));
        }
    }
    table.gotoBookmark(current);
    if (grid->rowCount() > 0)
        grid->selectRow(0);
}

QTableWidget *viewerGrid(const char *name, QWidget *parent)
{
    auto *grid = new QTableWidget(parent);
    grid->setObjectName(name);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

} // namespace

TdlgVersion::TdlgVersion(QWidget *parent) : QDialog(parent)
{
    setObjectName("dlgVersion");
    auto *layout = new QVBoxLayout(this);
    // Adds a grid and its own prior/next row. Prior stops at row 0 and next at the last row, so
    // stepping never leaves the grid.
    auto navigator = [this, layout](QTableWidget *grid, QPushButton *&prior, QPushButton *&next) {
        layout->addWidget(grid);
        auto *row = new QHBoxLayout;
        prior = new QPushButton("<", this);
        next = new QPushButton(">", this);
        row->addWidget(prior);
        row->addWidget(next);
        row->addStretch(1);
        layout->addLayout(row);
        // The grid is the context object, so each connection ends when its grid is destroyed.
        connect(prior, &QPushButton::clicked, grid,
                [grid] { grid->selectRow(std::max(grid->currentRow() - 1, 0)); });
        connect(next, &QPushButton::clicked, grid, [grid] {
            grid->selectRow(std::min(grid->currentRow() + 1, grid->rowCount() - 1));
        });
    };
    dbgVersion = viewerGrid("dbgVersion", this);
    navigator(dbgVersion, btnPriorVersion, btnNextVersion);
    dbgDealer = viewerGrid("dbgDealer", this);
    navigator(dbgDealer, btnPriorDealer, btnNextDealer);
    btnClose = new QPushButton("Close Window", this);
    btnClose->setObjectName("btnClose");
    layout->addWidget(btnClose);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    // Both grids and their buttons start hidden; pShow reveals one set.
    pInitializeControls();
}

void TdlgVersion::pInitializeControls()
{
    for (QWidget *w :
         {static_cast<QWidget *>(dbgVersion), static_cast<QWidget *>(btnPriorVersion),
          static_cast<QWidget *>(btnNextVersion), static_cast<QWidget *>(dbgDealer),
          static_cast<QWidget *>(btnPriorDealer), static_cast<QWidget *>(btnNextDealer)})
        w->hide();
}

void TdlgVersion::pShow(int InVal)
{
    // Everything is hidden first, so a reused dialog shows only the chosen grid and its buttons.
    pInitializeControls();
    // 1 shows version info; any other value shows the dealer table.
    const bool versions = InVal == 1;
    setWindowTitle(versions ? "Version Information" : "Dealer Table");
    QTableWidget *grid = versions ? dbgVersion : dbgDealer;
    fillGrid(grid, versions ? Quote->tVersionInfo : Quote->Dealer);
    grid->show();
    (versions ? btnPriorVersion : btnPriorDealer)->show();
    (versions ? btnNextVersion : btnNextDealer)->show();
    // The dialog opens modally after the grid is filled.
    ui::prompts().runModal(*this);
}

// --- the logon label's double-click -------------------------------------------------------

bool TSetupDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A double-click on the logon label toggles the logon setting. Every other event goes to
    // filterPagesEvent.
    if (watched == lblLogonStatus && event->type() == QEvent::MouseButtonDblClick) {
        pricing::runGuarded([this] { lblLogonRequiredDblClick(); });
        // The double-click is consumed here, so the label does not receive it.
        return true;
    }
    return filterPagesEvent(watched, event);
}
