#pragma once

// What the main window is handed when it is made: the state its parts share and the hooks of
// the program around it. The program main makes one for the run; a test makes its own, sets
// the hooks it needs, and nothing of it outlives the test.

#include <filesystem>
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
};

// The hooks start as the program uses them.
struct MainServices
{
    MainServices();

    MainState state;

    // The first command-line argument (a price version, or "CY").
    std::function<std::string()> commandLine;
    // The start pause in milliseconds.
    int startPauseMs = 1000;
    // Fetches a price version's archive (remote file name) into a local file; true when it
    // arrived whole. Empty until the download routines are wired in: the fetch then fails.
    std::function<bool(const std::string &remote, const std::filesystem::path &local)>
        fetchVersionArchive;
    // Converts the current quote's catalog numbers to the current price version. Empty until
    // the conversion is wired in: the update then stops with its message, changing nothing.
    std::function<void()> convertQuoteInfo;
    // How the program ends when a new quote cannot be completed (exit code 1).
    std::function<void()> terminate;
    // How the program ends when the dealer gives up the logon (exit code 0).
    std::function<void()> logonTerminate;
    // The quote store's beep: a part quantity that would leave its bounds (the prompt
    // service's beep).
    std::function<void()> beep;

    // The hidden features' reports and windows, each empty until wired in (nothing happens):
    // the styles-by-species report, the introduction disclaimer, the two-page preview, the
    // room's style picture.
    std::function<void()> printStylesBySpecies;
    std::function<void()> printIntroduction;
    std::function<void()> showTwoPageView;
    std::function<void()> showStyleImage;
    // The across-all-styles pricing and its report, after the quote's checks have passed.
    std::function<void()> acrossAllStyles;
};

} // namespace pricing
