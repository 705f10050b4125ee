/*
 * Loads the access lock's per-group flags from a fixed-size binary file in the program folder and
 * maps command ids to the lock group that guards them. Each group in kLockGroups pairs a check-box
 * label with the commands it covers, and a group's position fixes both its 1-based group number
 * and the 4-byte slot it reads in the file. LoadAccessLockFlags writes the shared
 * AccessLock.lockFlags, and LockGroupOf answers lookups against the same table, so the two agree
 * only while the table order matches the file layout.
 */
#include "shell/access_lock_file.h"

#include <array>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/byte_order.h"
#include "base/error_log.h"
#include "base/file_io.h"
#include "shell/command_table.h"
#include "state/program_folder.h"

namespace tav {
namespace {

constexpr std::array<int32_t, 2> kCollection = {kCmdCollectAll, kCmdCollectDay};
constexpr std::array<int32_t, 2> kAutoCollection = {kCmdAutoCollectStart, kCmdAutoCollectStop};
constexpr std::array<int32_t, 1> kCollectionStatus = {kCmdAutoCollectStatus};
// Group 4 guards no commands, so LockGroupOf never returns 4, though its flag is still read from
// the file.
constexpr std::span<const int32_t> kConditions{};
constexpr std::array<int32_t, 2> kConnection = {kCmdConnect, kCmdDisconnect};
constexpr std::array<int32_t, 4> kMaintenance = {kCmdTerminalDate, kCmdTerminalTime,
                                                 kCmdMeasurementMode, kCmdTerminalClear};
constexpr std::array<int32_t, 1> kDataDisplay = {kCmdDataDisplay};
constexpr std::array<int32_t, 2> kFan = {kCmdFanOn, kCmdFanOff};
constexpr std::array<int32_t, 2> kSixMonthGraph = {kCmdDailyAverageGraph, kCmdDailyConversionGraph};
constexpr std::array<int32_t, 3> kGraphs = {kCmdTimeGraph, kCmdZoomGraph, kCmdKpGraph};
constexpr std::array<int32_t, 1> kDailyReport = {kCmdDailyReport};
constexpr std::array<int32_t, 1> kWeatherMark = {kCmdWeatherMark};
constexpr std::array<int32_t, 1> kMonthlyReport = {kCmdMonthlyReport};
constexpr std::array<int32_t, 1> kYearlyReport = {kCmdYearlyReport};
constexpr std::array<int32_t, 2> kRecording = {kCmdRecordStart, kCmdRecordStop};
constexpr std::array<int32_t, 1> kScreenSwitch = {kCmdCameraDisplay};
constexpr std::array<int32_t, 1> kPointSelect = {kCmdSelectPoint};
constexpr std::array<int32_t, 1> kPointPrint = {kCmdPrintPointInfo};
constexpr std::array<int32_t, 1> kPointSettings = {kCmdObservationInfo};
constexpr std::array<int32_t, 1> kSystemSettings = {kCmdSystemSettings};

// Reordering entries changes which file slot guards which commands and renumbers every later
// group.
constexpr std::array<LockGroup, kLockGroupCount> kLockGroups = {{
    {"データ回収", kCollection},       {"開始/終了", kAutoCollection},
    {"状態表示", kCollectionStatus},   {"条件設定", kConditions},
    {"接続/切断", kConnection},        {"保守", kMaintenance},
    {"データ表示", kDataDisplay},      {"ファン制御", kFan},
    {"グラフ<6ヶ月>", kSixMonthGraph}, {"グラフ表示", kGraphs},
    {"日報出力", kDailyReport},        {"天気マーク設定", kWeatherMark},
    {"月報出力", kMonthlyReport},      {"年報出力", kYearlyReport},
    {"瞬時データ保存", kRecording},    {"画面切り替え", kScreenSwitch},
    {"観測地点選択", kPointSelect},    {"観測地点印刷", kPointPrint},
    {"観測地点設定", kPointSettings},  {"システム設定", kSystemSettings},
}};

}  // namespace

std::span<const LockGroup> LockGroups() { return kLockGroups; }

// Linear scan that returns the first group listing `id`, counted from 1. For example, kCmdFanOff
// sits in kFan, the eighth entry (index 7), so the result is 8.
int LockGroupOf(int32_t id) {
    for (int group = 0; group < kLockGroupCount; ++group) {
        for (int32_t guarded : kLockGroups[group].commands) {
            if (guarded == id) return group + 1;
        }
    }
    return 0;
}

int LoadAccessLockFlags() {
    // Clearing first means every early return below leaves all flags at 0.
    AccessLock.lockFlags.fill(0);
    if (EnterProgramFolder() != 0) return -1;

    std::string bytes;
    if (!ReadWholeFile(kAccessLockFileName, bytes)) {
        std::error_code ec;
        // The error_code overload keeps a filesystem failure from throwing, and it simply counts
        // as "not there".
        if (std::filesystem::exists(kAccessLockFileName, ec)) {
            LogError(std::string(kAccessLockFileName) +
                     " を読み込めません。アクセス制限なしで動作します");
        }
        return -1;
    }
    // The whole 80-byte block must be present; a partial read is not used group by group.
    if (bytes.size() < static_cast<std::size_t>(kAccessLockFileSize)) {
        LogError(std::string(kAccessLockFileName) + " が短いため（" + std::to_string(bytes.size()) +
                 " バイト）アクセス制限なしで動作します");
        return -1;
    }
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    for (int group = 0; group < kLockGroupCount; ++group) {
        // Group index n reads bytes 4n to 4n+3. For example, group index 2 reads bytes 8 to 11.
        AccessLock.lockFlags[group] = GetInt32(p + 4 * group);
    }
    return 0;
}

}  // namespace tav
