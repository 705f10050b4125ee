/*
 * Resets the shared ChannelRoles record, then scans the site's channels in index order. Each
 * element name's leading CP932 bytes are matched against a prefix table converted once from UTF-8.
 * The table's order decides which prefix a name matches, and each entry's kind decides whether a
 * later channel replaces the role's channel.
 */
#include "config/channel_role_search.h"

#include <array>
#include <atomic>
#include <cstring>
#include <string>

#include "base/text_codec.h"
#include "state/channel_roles.h"
#include "state/missing_value.h"

namespace tav {
namespace {

// Replace keeps the last matching channel, FirstWins sets the role only while it is still missing,
// TwoChannels also sets a second field to the following channel.
enum class RoleKind { Replace, FirstWins, TwoChannels };

struct RolePrefix {
    const char* utf8;
    // Member pointers let one loop write whichever role field the matched entry names.
    std::atomic<int32_t> ChannelRolesRecord::*role;
    std::atomic<int32_t> ChannelRolesRecord::*next;  // the two-channel roles' second channel
    RoleKind kind;
};

// In the order the prefixes are tried.
const std::array<RolePrefix, 17> kRolePrefixes = {{
    {"風向計", &ChannelRolesRecord::windDirSensor, nullptr, RoleKind::Replace},
    {"風速計", &ChannelRolesRecord::windSpeedSensor, nullptr, RoleKind::Replace},
    {"気温", &ChannelRolesRecord::airTemp, nullptr, RoleKind::Replace},
    {"速度", &ChannelRolesRecord::speed, nullptr, RoleKind::Replace},
    {"路温", &ChannelRolesRecord::roadTemp, nullptr, RoleKind::Replace},
    {"視程計", &ChannelRolesRecord::visibilitySensor, nullptr, RoleKind::FirstWins},
    {"磁方位Y", &ChannelRolesRecord::magHeadingY, nullptr, RoleKind::Replace},
    {"磁方位X", &ChannelRolesRecord::magHeadingX, nullptr, RoleKind::Replace},
    {"車速度", &ChannelRolesRecord::vehicleSpeed, nullptr, RoleKind::Replace},
    {"車方位", &ChannelRolesRecord::vehicleHeading, nullptr, RoleKind::Replace},
    {"風向", &ChannelRolesRecord::windDir, nullptr, RoleKind::Replace},
    {"風速", &ChannelRolesRecord::windSpeed, nullptr, RoleKind::Replace},
    {"ＫＰ", &ChannelRolesRecord::kpChannel, nullptr, RoleKind::Replace},
    {"視程", &ChannelRolesRecord::visibility, nullptr, RoleKind::Replace},
    {"高度", &ChannelRolesRecord::altitude, nullptr, RoleKind::Replace},
    {"北緯", &ChannelRolesRecord::latitude, &ChannelRolesRecord::latitudeNext,
     RoleKind::TwoChannels},
    {"東経", &ChannelRolesRecord::longitude, &ChannelRolesRecord::longitudeNext,
     RoleKind::TwoChannels},
}};

// The prefixes as CP932 bytes, converted once.
const std::array<std::string, 17>& Cp932Prefixes() {
    // A function-local static is initialised once, on first use, and C++ makes that initialisation
    // thread-safe.
    static const std::array<std::string, 17> prefixes = [] {
        std::array<std::string, 17> out;
        for (std::size_t i = 0; i < kRolePrefixes.size(); ++i) {
            out[i] = Utf8ToCp932(kRolePrefixes[i].utf8);
        }
        return out;
    }();
    return prefixes;
}

// The first prefix the name begins with, or −1.
int MatchPrefix(const std::array<char, 12>& name) {
    const auto& prefixes = Cp932Prefixes();
    for (std::size_t i = 0; i < prefixes.size(); ++i) {
        // Only the prefix's bytes are compared, so the name needs no terminator. Because the first
        // match wins, "風向計" must stay ahead of "風向" and "視程計" ahead of "視程", or those sensors
        // would take the shorter roles.
        if (std::memcmp(name.data(), prefixes[i].data(), prefixes[i].size()) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

void FindChannelRoles(const SiteRecord& site) {
    // Resetting first keeps roles absent from this site from holding indices of a previously
    // searched one.
    ChannelRoles.Reset();
    for (int ch = 0; ch < kChannelCount; ++ch) {
        int match = MatchPrefix(site.channels[ch].name);
        if (match < 0) continue;
        const RolePrefix& prefix = kRolePrefixes[match];
        std::atomic<int32_t>& role = ChannelRoles.*prefix.role;
        switch (prefix.kind) {
            case RoleKind::Replace:
                role = ch;
                break;
            case RoleKind::FirstWins:
                // A later "視程計" channel leaves the first one in place.
                if (role == kMissingIndex) role = ch;
                break;
            case RoleKind::TwoChannels:
                if (ch + 1 < kChannelCount) {
                    // For example, "北緯" on index 5 sets latitude to 5 and latitudeNext to 6. Index
                    // 6 is then skipped even if its name begins with "東経".
                    role = ch;
                    ChannelRoles.*prefix.next = ch + 1;
                    // Together with the loop's own increment this steps past the second channel.
                    ++ch;  // the second channel is not tested for a name
                }
                break;
        }
    }
}

}  // namespace tav
