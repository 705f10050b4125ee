#pragma once

#include "recording/correction_tables.h"
#include "tests/test_support.h"

namespace tav::test {

// A program folder whose correction tables start, and are left, at their
// start-up state.
class TablesTest : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        ResetCorrectionTables();
    }
    void TearDown() override {
        ResetCorrectionTables();
        ProgramFolderTest::TearDown();
    }
};

}  // namespace tav::test
