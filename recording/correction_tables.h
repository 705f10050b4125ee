#pragma once

#include <array>
#include <cstdint>

// The sensor correction tables and the visibility-meter offset.
//
// The tables are filled once at start-up (LoadCorrectionTables) before any
// worker thread runs and are only read afterwards; the direction table is
// rebuilt and read on the user-interface thread alone. The visibility offset
// is set on the user-interface thread (connect, KP file, offset dialog) and
// read by the acquisition thread every second, so it is held atomically.

namespace tav {

inline constexpr int kVisibilityTableSize = 1001;  // corrected meter reading 0..1000 mV
inline constexpr int kAngleTableSize = 91;         // 0..90 degrees
inline constexpr int kDirectionTableSize = 360;    // raw direction 0..359 degrees

inline constexpr const char* kAngleTableFileName = "風向.csv";
inline constexpr const char* kVisibilityTableFileName = "視程.csv";
inline constexpr const char* kDirectionPointsFileName = "方位センサー補正テーブル.csv";
inline constexpr const char* kDirectionTableFileName = "方位センサー配列.csv";
inline constexpr const char* kVisibilityOffsetFileName = "visoff.dat";

struct CorrectionTablesRecord {
    std::array<double, kVisibilityTableSize> visibility{};
    std::array<double, kAngleTableSize> sine{};            // sin of the index in degrees
    std::array<double, kAngleTableSize> tangent{};         // tan of the index in degrees, rising
    std::array<int32_t, kDirectionTableSize> direction{};  // corrected direction, 0..359

    CorrectionTablesRecord() { Reset(); }
    // Zeros, and the identity for the direction table.
    void Reset();
};

extern CorrectionTablesRecord CorrectionTables;

// `visibilityOffset` in mV: added to the raw visibility-meter readings.
double VisibilityOffset();
void SetVisibilityOffset(double millivolts);

// Puts the tables and the offset back into their start-up state.
void ResetCorrectionTables();

}  // namespace tav
