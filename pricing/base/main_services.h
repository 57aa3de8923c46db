#pragma once

// What the main window is handed when it is made: the state its parts share and the hooks of
// the program around it. The program main makes one for the run; a test makes its own, sets
// the hooks it needs, and nothing of it outlives the test.

#include "quotes/conversion.h"

#include <functional>
#include <string>

namespace pricing {

// The state the main window's parts read and write (the unit variables of the main window).
struct MainState
{
    bool FirstActivation = false;
    bool StartUpFailed = false;
    bool DisclaimerAccepted = false;
    bool LogonIsRequired = false;
    std::string CurrentUserId;
    std::string LockIdentity;
    bool NetworkMode = false;
    bool ClientSettingsOn = false;
    bool SeeAllQuotesOn = false;
    std::string CurrentProgramVersion;
    std::string CurrentPriceVersion;
    std::string CurrentVersionDate;
    std::string CurrentVersionNo;
    std::string MakerFaxNo;
    std::string CommandLineArg;
    std::string CYArgument;
    std::string VersionCaption;
    std::string ProgramName;
    std::string CompanyName;
    std::string EMailAlias;
    bool AutoCustomShown = false;
    // The question whether to update the current quote has been asked.
    bool UpdateOfferMade = false;
    // Host and user id of the last FTP login attempt (upload or download).
    std::string LastFTPHost;
    std::string LastFTPUser;
    bool IsVista = false;
    // Setup offers the freight maximum (nothing turns it on).
    bool ShowMaxFreight = false;
};

// The hooks start as the program uses them; the three that ask the window or the Setup dialog
// (showEMailStatus, printIntroduction, acrossAllStyles) start empty, and createModules sets them
// once those exist.
struct MainServices
{
    MainServices();

    MainState state;

    // The first command-line argument (a price version, or "CY").
    std::function<std::string()> commandLine;
    // The start pause in milliseconds.
    int startPauseMs = 1000;
    // Converts the current quote's catalog numbers to price version `version` (the catalog
    // open at it) and labels it with the version and its date, all or nothing (the quote
    // store's pConvertQuoteInfo; a test may put a failure in its place).
    std::function<quotes::ConversionResult(const std::string &version, const std::string &date)>
        convertQuoteInfo;
    // How the program ends when a new quote cannot be completed (exit code 1).
    std::function<void()> terminate;
    // How the program ends when the dealer gives up the logon (exit code 0).
    std::function<void()> logonTerminate;
    // The quote store's beep: a part quantity that would leave its bounds (the prompt
    // service's beep).
    std::function<void()> beep;
    // Runs the quote report in a style (1 to 4 from the View and Print menus, 6: the
    // purchase-order pass before a transmission) over the current quote, with fresh job
    // totals; styles 1 to 4 go to the printer when `print`, else to the preview. False when the
    // run failed or the print dialog was cancelled.
    std::function<bool(int style, bool print)> printQuoteReport;
    // Shows the purchase-order review, its six-week lead-time box hidden, modally; true when
    // it closes with OK. Empty: there is nothing to review and the send goes on.
    std::function<bool()> reviewPurchaseOrder;
    // Setup's "Show Status Box?": the send status window is shown and the server's replies
    // are added to it. Empty: off.
    std::function<bool()> showEMailStatus;
    // Prints the parts import's error list with the import error report. Empty: the list is
    // not printed.
    std::function<void(const std::string &InMessage)> showImportReport;

    // The hidden features' reports and windows (empty: nothing happens): the styles-by-species
    // report, the introduction disclaimer with the window's disclaimer lines, the two-page
    // preview of the quote report's last run, the room's style picture (not wired).
    std::function<void()> printStylesBySpecies;
    std::function<void()> printIntroduction;
    std::function<void()> showTwoPageView;
    std::function<void()> showStyleImage;
    // The across-all-styles pricing and its report, after the quote's checks have passed.
    std::function<void()> acrossAllStyles;
    // One across-all-styles pass over the current room (report style 5), which records the
    // room total in AcrossAllStyles for room RoomNo; false when it failed.
    std::function<bool(int RoomNo)> acrossAllStylesPass;
    // Shows the across-all-styles report in the screen preview.
    std::function<void()> showAcrossAllStyles;
};

} // namespace pricing
