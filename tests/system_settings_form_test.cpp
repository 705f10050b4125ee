// "システム設定": the form over the machine-wide settings, its checks, the
// write on OK (and its failure), and the settings command.

#include "config/system_settings_form.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "config/list_choice.h"
#include "config/settings_file_names.h"
#include "config/system_settings_file.h"
#include "shell/command_table.h"
#include "shell/commands.h"
#include "shell/enable_rules.h"
#include "state/display_state.h"
#include "tests/settings_test_support.h"

namespace tav {
namespace {

namespace fs = std::filesystem;

class SystemSettingsFormTest : public test::SettingsTest {};

TEST_F(SystemSettingsFormTest, ValuesTheListsOfferShowTheirEntriesOthersNone) {
    struct Case {
        int gps, camera;
        int gpsPosition, cameraPosition;
        const char* storedGpsPort;
    } cases[] = {
        {0, 0, 0, 0, ""},
        {8, 3, 8, 3, ""},
        {9, 4, kNoEntry, kNoEntry, "COM10"},
        {15, 255, kNoEntry, kNoEntry, "COM16"},
        {-1, 2, kNoEntry, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gps);
        SystemSettings s;
        s.gpsPortIndex = static_cast<int16_t>(c.gps);
        s.cameraResolution = static_cast<uint8_t>(c.camera);
        s.printerDpi = 360;
        SystemSettingsForm form = FillSystemSettingsForm(s);
        EXPECT_EQ(form.gpsPort, c.gpsPosition);
        EXPECT_EQ(form.cameraResolution, c.cameraPosition);
        EXPECT_EQ(form.storedGpsPort, c.storedGpsPort);
        EXPECT_EQ(form.printerDpi, "360");
    }
}

TEST_F(SystemSettingsFormTest, PlainOkKeepsValuesTheListsDoNotOfferAndAChoiceReplacesThem) {
    SystemSettings s;
    s.gpsPortIndex = 12;  // COM13, set by another installation
    s.cameraResolution = 5;
    SystemSettingsForm form = FillSystemSettingsForm(s);
    ASSERT_TRUE(StoreSystemSettingsForm(form, s));
    EXPECT_EQ(s.gpsPortIndex, 12);
    EXPECT_EQ(s.cameraResolution, 5);

    form.gpsPort = 2;
    form.cameraResolution = 1;
    ASSERT_TRUE(StoreSystemSettingsForm(form, s));
    EXPECT_EQ(s.gpsPortIndex, 2);
    EXPECT_EQ(s.cameraResolution, 1);
}

TEST_F(SystemSettingsFormTest, PrinterResolutionIsAWholeNumberFrom1To32767) {
    struct Case {
        const char* text;
        bool accepted;
        int dpi;
    } cases[] = {
        {"600", true, 600},   {" 150 ", true, 150},
        {"1", true, 1},       {"32767", true, 32767},
        {"0", false, 0},      {"", false, 0},
        {"   ", false, 0},    {"-300", false, 0},
        {"32768", false, 0},  {"99999999999999999999", false, 0},
        {"abc", false, 0},    {"3OO", false, 0},
        {"300dpi", false, 0}, {"3 00", false, 0},
        {"1e3", false, 0},    {"６００", true, 600},
        {"3０0", true, 300},  {"－５", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int16_t dpi = -5;
        EXPECT_EQ(ParsePrinterDpi(c.text, dpi), c.accepted);
        EXPECT_EQ(dpi, c.accepted ? c.dpi : -5);
    }
}

TEST_F(SystemSettingsFormTest, OkWritesTheFileWithTheOtherFieldsUnchanged) {
    systemSettings.loggerPortIndex = 7;
    systemSettings.dvPositionOutput = 1;
    systemSettings.reportThreshold = 0.75;
    systemSettings.reserved34[500] = 0xA5;
    const SystemSettings before = systemSettings;
    SystemSettingsForm form = FillSystemSettingsForm(systemSettings);
    form.gpsPort = 4;
    form.cameraResolution = 3;
    form.printerDpi = "1200";
    ASSERT_TRUE(AcceptSystemSettingsForm(form));
    EXPECT_TRUE(ui_.boxes.empty());

    systemSettings = SystemSettings{};
    ASSERT_EQ(LoadSystemSettings(), 0);
    EXPECT_EQ(systemSettings.gpsPortIndex, 4);
    EXPECT_EQ(systemSettings.cameraResolution, 3);
    EXPECT_EQ(systemSettings.printerDpi, 1200);
    EXPECT_EQ(systemSettings.loggerPortIndex, 7);
    EXPECT_EQ(systemSettings.dvPositionOutput, 1);
    EXPECT_EQ(systemSettings.reportThreshold, 0.75);
    EXPECT_EQ(systemSettings.reserved34, before.reserved34);
}

TEST_F(SystemSettingsFormTest, RefusedResolutionIsToldAndNothingIsWrittenOrChanged) {
    systemSettings.printerDpi = 300;
    SystemSettingsForm form = FillSystemSettingsForm(systemSettings);
    form.gpsPort = 5;
    form.printerDpi = "0";
    EXPECT_FALSE(AcceptSystemSettingsForm(form));
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, kPrinterDpiInvalidText);
    EXPECT_EQ(systemSettings.printerDpi, 300);
    EXPECT_EQ(systemSettings.gpsPortIndex, 0);
    EXPECT_FALSE(fs::exists(File(kSystemSettingsFileName)));
}

TEST_F(SystemSettingsFormTest, FailedWriteIsToldAndTheSettingsStayAsStored) {
    systemSettings.gpsPortIndex = 1;
    ASSERT_EQ(SaveSystemSettings(), 0);
    const std::string stored = test::ReadBytes(File(kSystemSettingsFileName));
    // The rename over the file cannot succeed while a folder holds the name.
    fs::remove(File(kSystemSettingsFileName));
    fs::create_directory(File(kSystemSettingsFileName));

    SystemSettingsForm form = FillSystemSettingsForm(systemSettings);
    form.gpsPort = 6;
    EXPECT_FALSE(AcceptSystemSettingsForm(form));
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, kSystemSettingsSaveErrorText);
    EXPECT_EQ(systemSettings.gpsPortIndex, 1);

    // Once the file can be written again, the same OK goes through.
    fs::remove(File(kSystemSettingsFileName));
    test::WriteBytes(File(kSystemSettingsFileName), stored);
    EXPECT_TRUE(AcceptSystemSettingsForm(form));
    systemSettings = SystemSettings{};
    ASSERT_EQ(LoadSystemSettings(), 0);
    EXPECT_EQ(systemSettings.gpsPortIndex, 6);
}

TEST_F(SystemSettingsFormTest, CommandOpensTheDialogInEveryStateAndMarksTheViewForRedraw) {
    DisplayState.pageMarker = 0;
    ASSERT_TRUE(IsCommandEnabled(kCmdSystemSettings));
    EXPECT_TRUE(RunCommand(kCmdSystemSettings));
    EXPECT_EQ(ui_.systemSettingsDialogs, 1);
    EXPECT_EQ(DisplayState.pageMarker, -1);
}

}  // namespace
}  // namespace tav
