// Registry keys of the back office's other programs, in the per-user key store.

#include "shared/qdcroutines.h"

#include "platform/os/env.h"
#include "platform/os/keystore.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// These are paths in the per-user key store. kWIPTKey also names the key in the message that
// requiredBool raises.
constexpr std::string_view kOEWKey = "\\Software\\OEW\\Version";
constexpr std::string_view kWIPTKey = "\\Software\\WIPT";
constexpr std::string_view kBOMIKey = "\\Software\\BOMI";

// A value the reader cannot do without.
bool requiredBool(const os::UserKeyStore &key, std::string_view name)
{
    // A missing value raises os::OsError with the value's path and the store file. A value that
    // exists is read as a boolean, with false as the reader's fallback.
    if (!key.valueExists(name))
        throw os::OsError("the registry value " + std::string(kWIPTKey) + "\\" + std::string(name) +
                              " is missing",
                          os::UserKeyStore::storeFile());
    return key.readBool(name, false);
}

} // namespace

// VerseType is written only when the key named by os::kVersionKey already exists; this method
// never creates that key.
void TDMQDCRoutines::pSetupEmailRegistryKey()
{
    os::UserKeyStore key(os::kVersionKey);
    if (key.keyExists())
        key.writeString("VerseType", "Yes");
}

void TDMQDCRoutines::pGetVersionNo()
{
    // m_oew is reset first, so nothing from an earlier call survives when the key is missing.
    // version always starts as "3.00". When the key exists it becomes "3.00:" followed by
    // VersionData, which reads as empty when that value is absent.
    m_oew = {};
    m_oew.version = "3.00";
    const os::UserKeyStore key(kOEWKey);
    if (key.keyExists()) {
        m_oew.version += ":" + key.readString("VersionData").value_or("");
        m_oew.versionNo = key.readString("VersionNo").value_or("");
        m_oew.font = key.readString("OEFont").value_or("");
        m_oew.type = key.readString("OEType").value_or("");
    }
    // commandLine takes the first argument after the program name. It stays empty when there is no
    // Qt application instance or no such argument.
    if (QCoreApplication::instance()) {
        const QStringList arguments = QCoreApplication::arguments();
        if (arguments.size() > 1)
            m_oew.commandLine = arguments.at(1).toStdString();
    }
}

// The first flag is not written. The other nine go to the WIPT key under the names paired with
// them in the table below.
void TDMQDCRoutines::pWriteWOTrackRegistryKey(
    bool /*InShowCabAcc*/, bool InShowRoomInfo, bool InShowNextScan, bool InShowLegend,
    bool InShowCarts, bool InShowItemDetails, bool InShowPrevItemDetails,
    bool InShowPrevRoomDetails, bool InHighlightAssemblyOutInfo, bool InHighlightHingeOutInfo)
{
    os::UserKeyStore key(kWIPTKey);
    const std::pair<const char *, bool> values[] = {
        {"ShowRoomInfo", InShowRoomInfo},
        {"ShowNextScan", InShowNextScan},
        {"ShowLegend", InShowLegend},
        {"ShowCarts", InShowCarts},
        {"ShowItemDetails", InShowItemDetails},
        {"ShowPrevItemDetails", InShowPrevItemDetails},
        {"ShowPrevRoomDetails", InShowPrevRoomDetails},
        {"ShowAssemOutHighlights", InHighlightAssemblyOutInfo},
        {"ShowHingeOutHighlights", InHighlightHingeOutInfo},
    };
    for (const auto &[name, value] : values)
        key.writeBool(name, value);
}

void TDMQDCRoutines::pReadWOTrackRegistryKey()
{
    // The key is created when absent, but that creates none of its values. ShowCabAcc,
    // ShowRoomInfo, ShowNextScan and ShowLegend must exist already, or requiredBool raises.
    os::UserKeyStore key(kWIPTKey);
    if (!key.keyExists())
        key.createKey();
    // The settings are gathered in a local and assigned only at the end, so a raise from
    // requiredBool leaves m_woTrack as it was.
    WOTrackSettings s;
    s.ShowCabAcc = requiredBool(key, "ShowCabAcc");
    s.ShowRoomInfo = requiredBool(key, "ShowRoomInfo");
    s.ShowNextScan = requiredBool(key, "ShowNextScan");
    s.ShowLegend = requiredBool(key, "ShowLegend");
    // These values are optional: a missing string reads as empty and a missing flag as false.
    s.ZebraSpeed = key.readString("ZebraSpeed").value_or("");
    s.WOTrackSeqFilter = key.readString("WOTrackSeqFilter").value_or("");
    s.SyncroScans = key.readBool("SyncroScans", false);
    s.ShowCarts = key.readBool("ShowCarts", false);
    s.ShowItemDetails = key.readBool("ShowItemDetails", false);
    s.ShowPrevItemDetails = key.readBool("ShowPrevItemDetails", false);
    s.ShowPrevRoomDetails = key.readBool("ShowPrevRoomDetails", false);
    s.ShowAssemOutHighlights = key.readBool("ShowAssemOutHighlights", false);
    s.ShowShipInHighlights = key.readBool("ShowShipInHighlights", false);
    s.ShowHingeOutHighlights = key.readBool("ShowHingeOutHighlights", false);
    m_woTrack = s;
}

void TDMQDCRoutines::pReadBompRegistryKey()
{
    os::UserKeyStore key(kBOMIKey);
    if (!key.keyExists())
        key.createKey();
    // Unlike the WIPT flags, ShowNonStock reads as true when the value is missing.
    m_showNonStock = key.readBool("ShowNonStock", true);
}
