/*
 * Tests the reading of video profiles from UTF-16 files, the choice of camera and microphone from
 * the device map, and the still-image bitmap, file name, caption and print page. The profile tests
 * go from the delivered files, to hand-built variants of one small profile, to files read from a
 * test program folder. Every profile the parser is given here is UTF-16 and starts with a byte
 * order mark; input without one is expected to be refused.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/file_io.h"
#include "base/text_codec.h"
#include "comm/port_map.h"
#include "sim/vehicle_folder.h"
#include "sim/video_profile_files.h"
#include "tests/test_support.h"
#include "video/still_image.h"
#include "video/video_profile.h"

namespace tav {
namespace {

// Builds little-endian UTF-16 with its FF FE byte order mark by putting a zero byte after each
// character, which is correct only for 7-bit input; "ab" becomes FF FE 61 00 62 00.
std::string Utf16(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out.push_back(c);
        out.push_back('\0');
    }
    return out;
}

// A minimal profile with one audio stream (64000 bit/s, mono, 22050 Hz) and one 320×240 video
// stream at 500000 bit/s. The refusal test edits single pieces of it, so each edited piece must
// occur exactly once.
const char* kSmallProfile =
    R"(<profile version="589824"><streamconfig majortype="{73647561-0000-0010-8000-00AA00389B71}" bitrate="64000">)"
    R"(<waveformatex nChannels="1" nSamplesPerSec="22050"/></streamconfig>)"
    R"(<streamconfig majortype="{73646976-0000-0010-8000-00AA00389B71}" bitrate="500000">)"
    R"(<videomediaprops maxkeyframespacing="30000000"/><videoinfoheader avgtimeperframe="400000">)"
    R"(<bitmapinfoheader biwidth="320" biheight="240"/></videoinfoheader></streamconfig></profile>)";

// Each of the four delivered profiles must differ only in picture size and video bitrate; the
// frame rate, key-frame spacing and audio settings are the same for all of them.
TEST(VideoProfile, TheDeliveredProfilesGiveTheirPictureSizes) {
    struct Case {
        const char* name;
        int width, height, bitrate;
    };
    const Case cases[] = {{"cbr640.prx", 640, 360, 1000000},
                          {"cbr800.prx", 800, 450, 1500000},
                          {"cbr640480.prx", 640, 480, 1200000},
                          {"cbr960720.prx", 960, 720, 2500000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const sim::DeliveredFile* file = nullptr;
        // The loop keeps the last entry whose name matches; if no entry matches, the ASSERT_NE
        // below stops this case.
        for (const sim::DeliveredFile& f : sim::DeliveredProfileFiles()) {
            if (std::string(f.name) == c.name) file = &f;
        }
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(file->bytes.substr(0, 2), "\xFF\xFE") << "UTF-16 with its byte order mark";
        const std::optional<VideoProfile> p = ParseVideoProfile(file->bytes);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->width, c.width);
        EXPECT_EQ(p->height, c.height);
        EXPECT_EQ(p->videoBitrate, c.bitrate);
        EXPECT_EQ(p->frameRateNumerator, 30);
        EXPECT_EQ(p->frameRateDenominator, 1);
        EXPECT_EQ(p->keyFrameSeconds, 1);
        EXPECT_EQ(p->audioBitrate, 128000);
        EXPECT_EQ(p->audioRate, 44100);
        EXPECT_EQ(p->audioChannels, 2);
    }
}

// The same text is parsed once as little-endian and once as big-endian, so the byte order mark
// alone must decide how the bytes pair up. The expected values show that avgtimeperframe 400000
// gives 25 frames and maxkeyframespacing 30000000 gives 3 seconds.
TEST(VideoProfile, ValuesAreReadWhateverTheCaseAndByteOrder) {
    std::optional<VideoProfile> p = ParseVideoProfile(Utf16(kSmallProfile));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->width, 320);
    EXPECT_EQ(p->frameRateNumerator, 25);
    EXPECT_EQ(p->keyFrameSeconds, 3);
    EXPECT_EQ(p->audioRate, 22050);
    EXPECT_EQ(p->audioChannels, 1);

    // Big-endian: after the FE FF mark each character is preceded by its zero byte.
    std::string bigEndian = "\xFE\xFF";
    for (char c : std::string(kSmallProfile)) {
        bigEndian.push_back('\0');
        bigEndian.push_back(c);
    }
    p = ParseVideoProfile(bigEndian);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->height, 240);
}

TEST(VideoProfile, WhatIsNoUsableProfileIsRefused) {
    auto replaced = [](const std::string& from, const std::string& to) {
        std::string s = kSmallProfile;
        s.replace(s.find(from), from.size(), to);
        return Utf16(s);
    };
    // Empty input, a profile with no streams, 8-bit text without a mark, zero width, height 241, a
    // non-numeric width, a missing frame time, misspelled elements or root, six audio channels, a
    // negative bitrate, an unknown stream type and text cut off after 200 characters must all be
    // refused.
    const std::string bad[] = {
        "",
        Utf16("<profile/>"),
        std::string(kSmallProfile),  // not UTF-16
        replaced("biwidth=\"320\"", "biwidth=\"0\""),
        replaced("biheight=\"240\"", "biheight=\"241\""),
        replaced("biwidth=\"320\"", "biwidth=\"32x\""),
        replaced("avgtimeperframe=\"400000\"", ""),
        replaced("<bitmapinfoheader", "<bitmapinfoheadex"),
        replaced("<waveformatex", "<waveformat"),
        replaced("nChannels=\"1\"", "nChannels=\"6\""),
        replaced("bitrate=\"500000\"", "bitrate=\"-5\""),
        replaced("<profile", "<profil"),
        replaced("{73647561", "{00000000"),
        Utf16(std::string(kSmallProfile).substr(0, 200)),
    };
    // The size printed with a failure tells which entry was accepted.
    for (const std::string& b : bad) EXPECT_FALSE(ParseVideoProfile(b)) << b.size();
}

class VideoFilesTest : public test::ProgramFolderTest {};

// ReadVideoProfile takes a bare file name, which reaches the file written through File(), and
// reports an errno value: ENOENT when the file is absent, EINVAL when it cannot be parsed, and 0
// on success.
TEST_F(VideoFilesTest, AProfileFileThatCannotBeOpenedIsNotRead) {
    int error = 0;
    EXPECT_FALSE(ReadVideoProfile("cbr640.prx", error));
    EXPECT_EQ(error, ENOENT);
    test::WriteBytes(File("cbr640.prx"), "junk");
    EXPECT_FALSE(ReadVideoProfile("cbr640.prx", error));
    EXPECT_EQ(error, EINVAL);
    test::WriteBytes(File("cbr640.prx"), Utf16(kSmallProfile));
    EXPECT_TRUE(ReadVideoProfile("cbr640.prx", error));
    EXPECT_EQ(error, 0);
}

// devices.txt is written before the folder is set up. Afterwards the COM2 line and the named
// microphone must still be in the map, the map must select the test camera, and all four profiles
// must be readable.
TEST_F(VideoFilesTest, InitFolderDeliversProfilesAndTheTestDevices) {
    test::WriteBytes(File("devices.txt"), "COM2=/dev/ttyUSB0\r\nAUDIO=Built-in\r\n");
    ASSERT_EQ(sim::InitVehicleFolder(folder_.path().string(), 1), 0);
    for (const char* name : {"cbr640.prx", "cbr800.prx", "cbr640480.prx", "cbr960720.prx"}) {
        int error = 0;
        EXPECT_TRUE(ReadVideoProfile(name, error)) << name;
    }
    const std::string map = test::ReadBytes(File("devices.txt"));
    EXPECT_EQ(MappedDevicePath(map, 2), "/dev/ttyUSB0");
    EXPECT_EQ(MediaDeviceSetting(map, kVideoDeviceKey).kind, MediaDeviceChoice::Test);
    EXPECT_EQ(MediaDeviceSetting(map, kAudioDeviceKey).kind, MediaDeviceChoice::Named)
        << "a chosen microphone is kept";
}

// Keys match whatever their case and surrounding spaces, a trailing # comment is dropped, and the
// first of two VIDEO lines wins. The name comes back in UTF-8 even from the CP932 form of the map.
// "auto", an empty value and a missing key all give Auto.
TEST(MediaDevices, TheMapChoosesCameraAndMicrophone) {
    const std::string map =
        "# devices\r\nCOM1=/dev/ttyS0\r\n video = Test # the pattern\r\n"
        "AUDIO=ＵＳＢマイク\r\nVIDEO=/dev/video2\r\n";
    EXPECT_EQ(MediaDeviceSetting(map, kVideoDeviceKey).kind, MediaDeviceChoice::Test);
    const MediaDeviceChoice audio = MediaDeviceSetting(Utf8ToCp932(map), kAudioDeviceKey);
    EXPECT_EQ(audio.kind, MediaDeviceChoice::Named);
    EXPECT_EQ(audio.name, "ＵＳＢマイク");
    EXPECT_EQ(MediaDeviceSetting("VIDEO=auto\n", kVideoDeviceKey).kind, MediaDeviceChoice::Auto);
    EXPECT_EQ(MediaDeviceSetting("VIDEO=\n", kVideoDeviceKey).kind, MediaDeviceChoice::Auto);
    EXPECT_EQ(MediaDeviceSetting("COM1=/dev/ttyS0\n", kVideoDeviceKey).kind,
              MediaDeviceChoice::Auto);
    EXPECT_EQ(MappedDevicePath(map, 1), "/dev/ttyS0") << "port lines are read as before";
}

// A 3×2 frame with a 12-byte stride: 9 bytes of pixels per row plus 3 bytes of padding. The file
// is a 54-byte header followed by the rows, bottom row first, so bytes 11…19 come at offset 54 and
// bytes 1…9 at offset 66. Header bytes 30 to 53 must be zero.
TEST(StillImage, TheBitmapIsBottomUpBgrWithRowsPaddedToFourBytes) {
    VideoFrame f;
    f.width = 3;
    f.height = 2;
    f.stride = 12;
    f.pixels = {1,  2,  3,  4,  5,  6,  7,  8,  9,  0, 0, 0,  // top row (B, G, R)
                11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 0, 0};
    const std::string b = EncodeBitmap24(f);
    ASSERT_EQ(b.size(), 54u + 2 * 12);
    const std::string header(
        "BM\x4e\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x03\0\0\0\x02\0\0\0\x01\0\x18\0", 30);
    EXPECT_EQ(b.substr(0, 30), header);
    EXPECT_EQ(b.substr(30, 24), std::string(24, '\0'));
    EXPECT_EQ(b.substr(54, 12), std::string("\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\0\0\0", 12));
    EXPECT_EQ(b.substr(66, 12), std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\0\0\0", 12));
}

// The file name is the prefix, an underscore, the date digits, an underscore and the time digits:
// "2010/03/15 14:25:07" becomes "_20100315_142507.bmp".
TEST(StillImage, NameAndCaptionComeFromTheShownSecond) {
    EXPECT_EQ(StillFileName("data/", "2010/03/15 14:25:07"), "data/_20100315_142507.bmp");
    LiveValues t{};
    // snprintf cuts the text to the field's size and always ends it with a zero byte.
    auto set = [](auto& field, const char* text) {
        std::snprintf(field.data(), field.size(), "%s", text);
    };
    set(t.timeText, "2010/03/15 14:25:07");
    set(t.kpText, "12.34");
    set(t.positionText, " N 35ﾟ 41' 15.50''");
    set(t.speedText, "40.0");
    set(t.headingText, "90.0");
    // Five CRLF-ended lines in CP932, with km, km/h and ° appended to the values.
    EXPECT_EQ(StillCaptionBytes(t),
              Utf8ToCp932("日時：2010/03/15 14:25:07\r\nＫＰ：12.34km\r\nＧＰＳ： N 35ﾟ 41' "
                          "15.50''\r\n速度：40.0km/h\r\n車方位：90.0°\r\n"));
    const StillPrintPage page = MakeStillPrintPage(nullptr, t, 600, 0);
    // 600 × 1.5 × 0.092 is 82.8, which is expected to come down to 82.
    EXPECT_EQ(page.mapping.unit, 82);  // 600 × 1.5 × 0.092
    EXPECT_EQ(MakeStillPrintPage(nullptr, t, 0, 1).mapping.unit, 101);
    ASSERT_EQ(page.texts.size(), 5u);
    EXPECT_EQ(page.texts[4].x, 200);
    EXPECT_EQ(page.texts[4].y, 72);
    // Page texts hold one caption line each, without the CRLF.
    EXPECT_EQ(page.texts[1].text, "ＫＰ：12.34km");
}

}  // namespace
}  // namespace tav
