/*
 * Checks the text of a point's settings printout and the option tables behind it.
 * SettingsListLines gives four heading lines and one fixed-width line per channel. Its option
 * texts come from the same lookups that the OptionTables test covers. In-range codes map to a
 * value or a text, and out-of-range codes to -1 or an empty string.
 */
#include "config/settings_printout.h"

#include <gtest/gtest.h>

#include "base/text_codec.h"
#include "config/option_tables.h"
#include "config/site_defaults.h"

namespace tav {
namespace {

TEST(SettingsPrintout, LinesOfTheDefaultPoint) {
    SiteRecord site = DefaultSiteRecord();
    PadCopy(site.header.name.data(), 20, Utf8ToCp932("観測地点"));
    std::string("A1").copy(site.tail.code.data(), 2);
    site.channels[2].upperLimit = 12.5;
    site.channels[2].lowerLimit = -3.25;
    site.channels[13].outputFormat = 8;

    std::vector<std::string> lines = SettingsListLines(site);
    // There are four heading lines plus one line for each of the 28 channels, so channel index n
    // is printed on line n + 4.
    ASSERT_EQ(lines.size(), 4u + 28u);
    EXPECT_EQ(lines[0], " 観測地点  観測地点" + std::string(12, ' ') + "  A1  電話番号  " +
                            std::string(18, ' ') + "  オンライン   ");
    EXPECT_EQ(lines[1], " ファイル出力先  ..\\data" + std::string(19, ' '));
    // Save interval 15 prints as 無  効, and speed index 2 prints as 9600, the same value BitRate(2)
    // gives.
    EXPECT_EQ(lines[2], " 保存間隔  無  効  通信ポート  COM1  通信速度   9600 ");
    EXPECT_EQ(
        lines[3],
        " ﾁｬﾝﾈﾙ 接続先   要素名     係数ａ   係数ｂ  出力形式   単位  最大値  最小値  SW  日変換 "
        "  上限値   下限値  測定ﾓｰﾄﾞ ");
    const std::string none(9, ' ');  // a limit that is not set
    // The default wind channel stores KP method 5 and measurement mode 1 yet prints 6 and 2,
    // because those two columns show the code plus one; conversion mode 1 prints as it is.
    EXPECT_EQ(lines[4], std::string("  ch01 - 01    ") + " 風向    " + "    1.000" + "    0.000" +
                            "  " + "   風向  " + " " + "     " + "     360" + "       0" + "   1" +
                            "       6" + none + none + "       2");
    // A set limit prints in 9 columns with three decimals, while the default limit of -32767
    // prints as nine blanks.
    EXPECT_EQ(lines[6], std::string("  ch03 - 03    ") + " 気温    " + "    1.000" + "    0.000" +
                            "  " + " #####.# " + " " + "   ℃" + "      50" + "     -50" + "   1" +
                            "       2" + "   12.500" + "   -3.250" + "       1");
    EXPECT_EQ(lines[12], std::string("  ch09 - 09    ") + " 気圧    " + "    0.026" + "  800.000" +
                             "  " + " ####### " + " " + "  hPa" + "    1060" + "     800" + "   1" +
                             "       2" + none + none + "       1");
    // Format 8 has no text of its own: blanks keep the columns.
    EXPECT_EQ(lines[17], std::string("  ch14 - 14    ") + "         " + "    1.000" + "    0.000" +
                             "  " + none + " " + "     " + "   20000" + "  -20000" + "   3" +
                             "       2" + none + none + "       1");
}

TEST(OptionTables, CodesAndTheirValues) {
    EXPECT_EQ(SaveIntervalSeconds(1), 1);
    EXPECT_EQ(SaveIntervalSeconds(8), 60);
    EXPECT_EQ(SaveIntervalSeconds(14), 1800);
    // Code 15 has a printout text but no seconds value, so SaveIntervalSeconds gives -1 for it.
    EXPECT_EQ(SaveIntervalSeconds(15), -1);
    EXPECT_EQ(SaveIntervalSeconds(0), -1);
    EXPECT_EQ(SaveIntervalText(8), " 　１分 ");
    EXPECT_EQ(SaveIntervalText(16), "");
    EXPECT_EQ(BitRate(2), 9600);
    EXPECT_EQ(BitRate(8), 256000);
    EXPECT_EQ(BitRate(9), -1);
    EXPECT_EQ(SpeedText(7), " 128000 ");
    EXPECT_EQ(LineTypeText(4), " モニター     ");
    EXPECT_EQ(LineTypeText(0), "");
    EXPECT_EQ(OutputFormatText(7), "   風向  ");
    EXPECT_EQ(OutputFormatText(8), "");
    EXPECT_EQ(ConversionModeText(9), "9 変換値　");
    EXPECT_EQ(KpMethodText(0), "1 直近");
    EXPECT_EQ(KpMethodText(8), "");
    EXPECT_EQ(MeasurementModeText(2), "3 積算値");
    EXPECT_EQ(CameraResolutionText(3), "960×720");
    EXPECT_EQ(CameraResolutionText(-1), "");
}

}  // namespace
}  // namespace tav
