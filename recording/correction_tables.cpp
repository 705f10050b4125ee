/*
 * Holds the single shared table record and the offset behind atomic load and store;
 * ResetCorrectionTables restores both to start-up state.
 */
#include "recording/correction_tables.h"

#include <atomic>

namespace tav {

CorrectionTablesRecord CorrectionTables;

namespace {

std::atomic<double> visibilityOffset{0.0};

}  // namespace

void CorrectionTablesRecord::Reset() {
    visibility.fill(0.0);
    sine.fill(0.0);
    tangent.fill(0.0);
    // With the identity, raw direction i corrects to i, so bearings pass through unchanged until a
    // table is built.
    for (int i = 0; i < kDirectionTableSize; ++i) direction[i] = i;
}

double VisibilityOffset() { return visibilityOffset.load(); }

void SetVisibilityOffset(double millivolts) { visibilityOffset.store(millivolts); }

void ResetCorrectionTables() {
    CorrectionTables.Reset();
    SetVisibilityOffset(0.0);
}

}  // namespace tav
