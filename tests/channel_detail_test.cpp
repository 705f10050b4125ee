// The channel detail: fields shown from the channel, the checks of typed
// values, values that pass through a plain OK, and the walk with 次へ/前へ.

#include "config/channel_detail.h"

#include <gtest/gtest.h>

#include "config/settings_codec.h"
#include "config/site_defaults.h"
#include "tests/settings_test_support.h"

namespace tav {
namespace {

// Encoding the whole record lets the tests compare every stored field, name padding included, in
// one equality.
std::string ChannelBytes(const ChannelRecord& c) {
    auto image = EncodeChannelRecord(c);
    return std::string(image.begin(), image.end());
}

class ChannelDetailTest : public test::SettingsTest {
  protected:
    // SetSiteDefaults runs after the base setup, so every test starts from the default site
    // record.
    void SetUp() override {
        SettingsTest::SetUp();
        SetSiteDefaults();
    }
};

// Stored values that the lists do not offer, or that the fields would show
// differently, survive OK when the user did not touch them.
TEST_F(ChannelDetailTest, UntouchedFieldsKeepTheirStoredValues) {
    struct Case {
        const char* what;
        void (*arrange)(ChannelRecord&);
    };
    const Case cases[] = {
        {"output format 8", [](ChannelRecord& c) { c.outputFormat = 8; }},
        {"output format 0", [](ChannelRecord& c) { c.outputFormat = 0; }},
        {"conversion mode 12", [](ChannelRecord& c) { c.conversionMode = 12; }},
        {"KP method 9", [](ChannelRecord& c) { c.kpMethod = 9; }},
        {"measurement mode 5", [](ChannelRecord& c) { c.measurementMode = 5; }},
        {"connected channel 40", [](ChannelRecord& c) { c.connectedChannel = 40; }},
        {"limits 12.4 on format 1",
         [](ChannelRecord& c) {
             c.outputFormat = 1;
             c.upperLimit = 12.4;
             c.lowerLimit = -0.6;
         }},
        {"limits on format 7 (a direction)",
         [](ChannelRecord& c) {
             c.outputFormat = 7;
             c.upperLimit = 271.3;
         }},
        {"limits on format 8 (a time of day)",
         [](ChannelRecord& c) {
             c.outputFormat = 8;
             c.upperLimit = 1230.0;
         }},
        {"coefficients",
         [](ChannelRecord& c) {
             c.a = 0.1 + 0.2;
             c.b = -1e-7;
         }},
        {"maximum equal to minimum", [](ChannelRecord& c) { c.maximum = c.minimum = 0; }},
        {"name with bytes after the text", [](ChannelRecord& c) { c.name[10] = 'x'; }},
    };
    // Defaults are restored for each case so the previous case's arrangement does not carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetSiteDefaults();
        // The walk numbers channels from 1, so channel 14 is channels[13].
        c.arrange(currentSite.channels[13]);
        const std::string stored = ChannelBytes(currentSite.channels[13]);
        ChannelDetailWalk walk(14);
        // OK on the fields exactly as shown must leave the record byte-identical and open no
        // message box.
        ASSERT_TRUE(walk.Accept(walk.shown()));
        EXPECT_EQ(ChannelBytes(currentSite.channels[13]), stored);
        EXPECT_TRUE(ui_.boxes.empty());
    }
}

TEST_F(ChannelDetailTest, FieldsAsShown) {
    // channels[1] is channel 2, which ChannelFieldsOf reads.
    ChannelRecord& c = currentSite.channels[1];
    c.outputFormat = 2;
    c.upperLimit = 12.5;
    // -32767 is shown as an empty field, and an empty field is stored back as -32767 in the
    // typed-values test.
    c.lowerLimit = -32767.0;
    ChannelFields f = ChannelFieldsOf(2);
    EXPECT_EQ(f.name, "風速");
    EXPECT_EQ(f.unit, "  m/s");
    // The limit is written in the channel's own output format, format 2 here, with one decimal.
    EXPECT_EQ(f.upperLimit, "   12.5");
    EXPECT_EQ(f.lowerLimit, "");
    // The list position is one less than the stored format: stored 2 is shown as 1.
    EXPECT_EQ(f.outputFormat, 1);
    EXPECT_EQ(f.connected, "2");
    EXPECT_EQ(f.a, "1");

    c.outputFormat = 7;
    c.upperLimit = 90.0;
    // Under format 7 the limit appears as a plain number, not as a compass name.
    EXPECT_EQ(ChannelFieldsOf(2).upperLimit, "90") << "not a direction name";
    c.outputFormat = 8;
    // Format 8 has no place in the list, so the field shows kNoEntry.
    EXPECT_EQ(ChannelFieldsOf(2).outputFormat, kNoEntry);
}

TEST_F(ChannelDetailTest, TypedValuesAreStored) {
    ChannelDetailWalk walk(14);
    ChannelFields typed = walk.shown();
    typed.name = "路温ｾﾝｻ";
    // Spaces around the number are accepted: " 0.5 " stores 0.5.
    typed.a = " 0.5 ";
    typed.b = "-3";
    typed.outputFormat = 6;
    typed.unit = "℃";
    typed.maximum = "80";
    typed.minimum = "-20";
    typed.conversionMode = 8;
    typed.upperLimit = "";
    typed.lowerLimit = " -5.25";
    typed.measurementMode = 2;
    typed.kpMethod = 7;
    typed.connected = "3";
    ASSERT_TRUE(walk.Accept(typed));
    const ChannelRecord& c = currentSite.channels[13];
    // The name is stored padded to 8 bytes and followed by a NUL; the unit is padded to 5 bytes.
    EXPECT_EQ(std::string(c.name.data(), 9), test::Padded("路温ｾﾝｻ", 8) + '\0');
    EXPECT_EQ(c.a, 0.5);
    EXPECT_EQ(c.b, -3.0);
    // List positions shift by one on store: format 6 becomes 7 and conversion mode 8 becomes 9,
    // while measurement mode and KP method are stored as typed.
    EXPECT_EQ(c.outputFormat, 7);
    EXPECT_EQ(std::string(c.unit.data(), 6), test::Padded("℃", 5) + '\0');
    EXPECT_EQ(c.maximum, 80);
    EXPECT_EQ(c.minimum, -20);
    EXPECT_EQ(c.conversionMode, 9);
    // An empty upper limit is stored as -32767.
    EXPECT_EQ(c.upperLimit, -32767.0);
    EXPECT_EQ(c.lowerLimit, -5.25);
    EXPECT_EQ(c.measurementMode, 2);
    EXPECT_EQ(c.kpMethod, 7);
    EXPECT_EQ(c.connectedChannel, 3);
}

// A failed check shows its message and changes nothing: OK stays open,
// 次へ/前へ stay on the channel.
TEST_F(ChannelDetailTest, AFailedCheckShowsItsMessageAndStays) {
    // A pointer to a ChannelFields member lets each case put bad text into a different field.
    struct Case {
        std::string ChannelFields::*field;
        const char* text;
        const char* message;
    };
    // Valid connected channels run 1 to 28, so 0 and 29 fail; a whole scale value of 40000 is out
    // of range, 1.5 is not whole, and a maximum below the default minimum fails the order check.
    const Case cases[] = {
        {&ChannelFields::connected, "0", kConnectedChannelRangeText},
        {&ChannelFields::connected, "29", kConnectedChannelRangeText},
        {&ChannelFields::connected, "", kConnectedChannelRangeText},
        {&ChannelFields::connected, "2x", kConnectedChannelRangeText},
        {&ChannelFields::a, "abc", kNumberNeededText},
        {&ChannelFields::b, "inf", kNumberNeededText},
        {&ChannelFields::b, "", kNumberNeededText},
        {&ChannelFields::maximum, "40000", kScaleRangeText},
        {&ChannelFields::minimum, "1.5", kScaleRangeText},
        {&ChannelFields::maximum, "-20000", kScaleOrderText},
        {&ChannelFields::minimum, "20000", kScaleOrderText},
        {&ChannelFields::upperLimit, "12abc", kNumberNeededText},
    };
    for (const Case& c : cases) {
        // Step 0 is OK and ±1 are 次へ/前へ; all three must refuse the same input in the same way.
        for (int step : {0, +1, -1}) {
            SCOPED_TRACE(std::string(c.text) + " step " + std::to_string(step));
            SetSiteDefaults();
            ui_.boxes.clear();
            const std::string stored = ChannelBytes(currentSite.channels[13]);
            ChannelDetailWalk walk(14);
            ChannelFields typed = walk.shown();
            // The name is changed too, so any partial store would show up in the byte comparison.
            typed.name = "changed";
            typed.*c.field = c.text;
            EXPECT_FALSE(step == 0 ? walk.Accept(typed) : walk.Move(typed, step));
            EXPECT_EQ(walk.number(), 14);
            ASSERT_EQ(ui_.boxes.size(), 1u);
            EXPECT_EQ(ui_.boxes[0].text, c.message);
            EXPECT_EQ(ChannelBytes(currentSite.channels[13]), stored);
        }
    }
    EXPECT_EQ(std::string(kScaleOrderText), "最大値は最小値より大きくしてください。");
}

TEST_F(ChannelDetailTest, TheWalkStoresEachChannelLeftAndWraps) {
    ChannelDetailWalk walk(28);
    ChannelFields typed = walk.shown();
    typed.name = "ch28";
    // Moving forward from 28 wraps to 1 and stores the typed name of 28 first.
    ASSERT_TRUE(walk.Move(typed, +1));
    EXPECT_EQ(walk.number(), 1);
    EXPECT_EQ(walk.shown().name, "風向");
    EXPECT_EQ(ChannelFieldsOf(28).name, "ch28");
    // Moving back from 1 wraps to 28, and moving back again gives 27.
    ASSERT_TRUE(walk.Move(walk.shown(), -1));
    EXPECT_EQ(walk.number(), 28);
    EXPECT_EQ(walk.shown().name, "ch28");
    ASSERT_TRUE(walk.Move(walk.shown(), -1));
    EXPECT_EQ(walk.number(), 27);

    // Measurement mode is offered from channel 13 upward, not for channels 1 to 12.
    EXPECT_FALSE(MeasurementModeOffered(1));
    EXPECT_FALSE(MeasurementModeOffered(12));
    EXPECT_TRUE(MeasurementModeOffered(13));
    EXPECT_TRUE(MeasurementModeOffered(28));
}

}  // namespace
}  // namespace tav
