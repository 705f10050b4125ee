/*
 * Reads a recording profile from the bytes of a UTF-16 XML file into a VideoProfile. NarrowUtf16
 * turns the bytes into ASCII text, NextTag walks it tag by tag, and ParseVideoProfile remembers
 * which stream configuration it is inside so that each later element fills the video or the audio
 * fields. Number turns any missing or out-of-range value into −1, so the checks at the end reject
 * the profile unless every field is present. ReadVideoProfile adds file reading and turns open,
 * read and parse failures into error numbers.
 */
#include "video/video_profile.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <map>

namespace tav {
namespace {

// The text with every code unit above 0x7F replaced by '?': the values the
// profile carries are all ASCII.
std::string NarrowUtf16(std::string_view bytes) {
    // FE FF marks big-endian and FF FE little-endian; either mark is skipped, and text without one
    // is read as little-endian.
    bool bigEndian = false;
    if (bytes.size() >= 2) {
        const auto b0 = static_cast<unsigned char>(bytes[0]);
        const auto b1 = static_cast<unsigned char>(bytes[1]);
        if (b0 == 0xFE && b1 == 0xFF) {
            bigEndian = true;
            bytes.remove_prefix(2);
        } else if (b0 == 0xFF && b1 == 0xFE) {
            bytes.remove_prefix(2);
        }
    }
    std::string out;
    out.reserve(bytes.size() / 2);
    // Units are read in pairs, so a trailing odd byte is dropped. For example, the little-endian
    // bytes 3C 00 give unit 0x3C, '<'.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const unsigned lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
        const unsigned hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
        const unsigned unit = hi << 8 | lo;
        out.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    }
    return out;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == ':' || c == '.';
}

using Attributes = std::map<std::string, std::string>;

struct Tag {
    std::string name;  // lower case
    Attributes attributes;
};

// Reads the tag that starts after '<' at `pos`; returns false at the end of
// the text. Closing tags, comments and declarations come back with an empty
// name.
bool NextTag(const std::string& text, std::size_t& pos, Tag& tag) {
    tag = Tag{};
    const std::size_t open = text.find('<', pos);
    if (open == std::string::npos) return false;
    std::size_t i = open + 1;
    // The name stays empty, so no tag check in ParseVideoProfile ever matches these tags; the scan
    // resumes after their '>'.
    if (i < text.size() && (text[i] == '/' || text[i] == '!' || text[i] == '?')) {
        const std::size_t close = text.find('>', i);
        pos = close == std::string::npos ? text.size() : close + 1;
        return true;
    }
    while (i < text.size() && IsNameChar(text[i])) tag.name.push_back(Lower(text[i++]));
    // Quotes, slashes and spaces between attributes are stepped over. An attribute without '=' or
    // without a quoted value is dropped, and the scan goes on from where it stopped.
    while (i < text.size() && text[i] != '>') {
        if (!IsNameChar(text[i])) {
            ++i;
            continue;
        }
        std::string attr;
        while (i < text.size() && IsNameChar(text[i])) attr.push_back(Lower(text[i++]));
        while (i < text.size() && text[i] == ' ') ++i;
        if (i >= text.size() || text[i] != '=') continue;
        ++i;
        while (i < text.size() && text[i] == ' ') ++i;
        if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) continue;
        const char quote = text[i++];
        const std::size_t end = text.find(quote, i);
        // An unclosed quote ends both the tag and the whole text.
        if (end == std::string::npos) {
            i = text.size();
            break;
        }
        // When an attribute repeats, the later value replaces the earlier one.
        tag.attributes[attr] = text.substr(i, end - i);
        i = end + 1;
    }
    pos = i < text.size() ? i + 1 : text.size();
    return true;
}

// The attribute as a whole number within [low, high], or −1.
long long Number(const Attributes& a, const char* name, long long low, long long high) {
    const auto it = a.find(name);
    if (it == a.end()) return -1;
    const std::string& s = it->second;
    long long v = 0;
    // The whole value must be digits, with an optional leading '-'. "1000k" leaves `end` short of
    // the end, and " 1000" fails outright; both give −1.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < low || v > high) return -1;
    return v;
}

bool MajorTypeIs(const Attributes& a, std::string_view prefix) {
    const auto it = a.find("majortype");
    if (it == a.end()) return false;
    std::string v;
    for (char c : it->second) v.push_back(Lower(c));
    // This is a prefix test on the lower-cased value.
    return v.rfind(prefix, 0) == 0;
}

enum class Stream { None, Video, Audio };

}  // namespace

std::optional<VideoProfile> ParseVideoProfile(std::string_view bytes) {
    // Anything over 1 MiB is refused before it is converted.
    if (bytes.size() > 1 << 20) return std::nullopt;
    const std::string text = NarrowUtf16(bytes);
    VideoProfile p;
    bool sawProfile = false;
    int videoStreams = 0;
    int audioStreams = 0;
    long long frameTime = -1;  // 100 ns units
    long long keySpacing = -1;
    Stream stream = Stream::None;
    std::size_t pos = 0;
    Tag tag;
    while (NextTag(text, pos, tag)) {
        const Attributes& a = tag.attributes;
        if (tag.name == "profile") {
            sawProfile = true;
        } else if (tag.name == "streamconfig") {
            // Resetting the stream here makes a configuration of any other major type ignore its
            // child elements.
            stream = Stream::None;
            if (MajorTypeIs(a, "{73646976-")) {  // "vids"
                stream = Stream::Video;
                ++videoStreams;
                // An out-of-range bitrate stays −1 after the cast and fails the check below. A
                // second video or audio stream overwrites these fields, but the stream counts then
                // reject the profile.
                p.videoBitrate = static_cast<int>(Number(a, "bitrate", 1000, 100'000'000));
            } else if (MajorTypeIs(a, "{73647561-")) {  // "auds"
                stream = Stream::Audio;
                ++audioStreams;
                p.audioBitrate = static_cast<int>(Number(a, "bitrate", 1000, 1'000'000));
            }
        } else if (stream == Stream::Video && tag.name == "videomediaprops") {
            keySpacing = Number(a, "maxkeyframespacing", 10'000'000, 600'000'000);
        } else if (stream == Stream::Video && tag.name == "videoinfoheader") {
            frameTime = Number(a, "avgtimeperframe", 100'000, 10'000'000);
        } else if (stream == Stream::Video && tag.name == "bitmapinfoheader") {
            p.width = static_cast<int>(Number(a, "biwidth", 16, 4096));
            p.height = static_cast<int>(Number(a, "biheight", 16, 4096));
        } else if (stream == Stream::Audio && tag.name == "waveformatex") {
            p.audioRate = static_cast<int>(Number(a, "nsamplespersec", 8000, 96000));
            p.audioChannels = static_cast<int>(Number(a, "nchannels", 1, 2));
        }
    }
    if (!sawProfile || videoStreams != 1 || audioStreams != 1) return std::nullopt;
    // Every value must have been there (a missing or insane one reads −1,
    // one whose element is missing stays 0).
    if (p.width <= 0 || p.height <= 0 || frameTime <= 0 || p.videoBitrate <= 0 ||
        p.audioBitrate <= 0 || p.audioRate <= 0 || p.audioChannels <= 0) {
        return std::nullopt;
    }
    // Odd widths and heights are refused.
    if (p.width % 2 != 0 || p.height % 2 != 0) return std::nullopt;
    // Frame times of whole NTSC or PAL rates (333333, 333667, 400000) read
    // as 30 and 25 frames per second; any other as 10⁷ / time.
    const long long perSecond = (10'000'000 + frameTime / 2) / frameTime;
    if (perSecond * frameTime >= 9'900'000 && perSecond * frameTime <= 10'100'000) {
        p.frameRateNumerator = static_cast<int>(perSecond);
        p.frameRateDenominator = 1;
    } else {
        p.frameRateNumerator = 10'000'000;
        p.frameRateDenominator = static_cast<int>(frameTime);
    }
    // The spacing is in 100 ns units and truncates to whole seconds (1 to 60). Without it, the
    // default of 1 stays.
    if (keySpacing > 0) p.keyFrameSeconds = static_cast<int>(keySpacing / 10'000'000);
    return p;
}

std::optional<VideoProfile> ReadVideoProfile(const std::string& name, int& error) {
    error = 0;
    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (f == nullptr) {
        // ENOENT stands in when fopen leaves errno at 0.
        error = errno != 0 ? errno : ENOENT;
        return std::nullopt;
    }
    std::string bytes;
    char buffer[4096];
    std::size_t n = 0;
    // The size is checked before each read, so at most 1 MiB plus one buffer is held; larger files
    // then fail the size check in ParseVideoProfile.
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && bytes.size() <= 1 << 20) {
        bytes.append(buffer, n);
    }
    // A read error is reported as EIO, not as the errno that caused it.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        error = EIO;
        return std::nullopt;
    }
    std::optional<VideoProfile> p = ParseVideoProfile(bytes);
    if (!p) error = EINVAL;
    return p;
}

}  // namespace tav
