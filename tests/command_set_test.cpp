// The command set as the user meets it, written out entry by entry: menu 128
// (texts, order, ids), toolbars 128 and 130, the accelerator table and the
// file bar. A moved button, a swapped key or a changed menu text shows here.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/command_table.h"

namespace tav {
namespace {

// One line per menu entry: its depth, its label as shown and its id (0 for
// popups and separators, whose label is "-").
struct MenuLine {
    // Depth counts popup nesting: 0 for the menu bar entries, 1 for the items in their popups, and
    // 2 for the items of the one nested popup.
    int depth;
    std::string label;
    int32_t id;
    // The defaulted equality compares all three fields, so a changed depth, label or id makes the
    // vector comparison fail.
    bool operator==(const MenuLine&) const = default;
};

// Walks the tree depth first and appends each node before its children. A popup's items therefore
// follow it, one level deeper, before its next sibling, which is the order the user reads.
void Flatten(std::span<const MenuNode> nodes, int depth, std::vector<MenuLine>& out) {
    for (const MenuNode& node : nodes) {
        switch (node.kind) {
            case MenuNodeKind::kSeparator:
                out.push_back({depth, "-", 0});
                break;
            case MenuNodeKind::kPopup:
                out.push_back({depth, node.text, 0});
                Flatten(node.items, depth + 1, out);
                break;
            case MenuNodeKind::kCommand:
                // Command labels come from MenuItemLabel, while popups use node.text directly; the
                // expected list holds whatever MenuItemLabel renders.
                out.push_back({depth, MenuItemLabel(node), node.id});
                break;
        }
    }
}

// Google Test finds this through argument-dependent lookup, so a failed comparison prints each
// entry as depth, label and id.
void PrintTo(const MenuLine& line, std::ostream* os) {
    *os << line.depth << " " << line.label << " " << line.id;
}

TEST(CommandSetTest, Menu128) {
    // Popups and separators carry id 0, so only command entries pin an id. The depth-2 entries are
    // the two items of the nested save popup.
    const std::vector<MenuLine> expected = {
        {0, "ﾌｧｲﾙ(&F)", 0},
        {1, "データファイル名を変更", 32857},
        {1, "-", 0},
        {1, "KPﾌｧｲﾙ変換", 32835},  // this program's own: the export is reachable
        {1, "-", 0},
        {1, "ﾌﾟﾘﾝﾀ/印刷設定の変更", 57606},
        {1, "-", 0},
        {1, "ｱﾌﾟﾘｹｰｼｮﾝの終了", 57665},
        {0, "設定(&S)", 0},
        {1, "観測情報を設定する", 32772},
        {1, "-", 0},
        {1, "ｼｽﾃﾑの動作条件を設定する", 32814},
        {0, "通信(&C)", 0},
        {1, "接続【F1】", 32776},
        {1, "切断(【F4】", 32777},
        {1, "-", 0},
        {1, "ｶﾒﾗ表示【F3】", 32828},
        {1, "-", 0},
        {1, "KPの設定【F7】", 32833},
        {1, "-", 0},
        {1, "ﾃﾞｰﾀ保存(&R)", 0},
        {2, "開始【F5】", 32786},
        {2, "終了【F6】", 32787},
        {0, "表示(&D)", 0},
        {1, "ﾃﾞｰﾀﾌｧｲﾙ選択【F9】", 57601},
        {1, "KPの修正(&k)", 32834},
        {1, "-", 0},
        {1, "ﾃﾞｰﾀ表示【F10】", 32792},
        {1, "ｸﾞﾗﾌ表示(&G)", 32801},
        {1, "-", 0},
        {1, "KPｸﾞﾗﾌ表示(&P)", 32855},
        {0, "ﾍﾙﾌﾟ(&H)", 0},
        {1, "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示", 57664},
    };
    std::vector<MenuLine> menu;
    Flatten(MainMenu(), 0, menu);
    EXPECT_EQ(menu, expected);
}

TEST(CommandSetTest, Toolbars128And130) {
    // 0 is a separator.
    const std::vector<int32_t> normal = {32776, 32774, 32828, 32777, 0,     32786,
                                         32787, 32833, 32852, 0,     57601, 32792,
                                         32836, 32837, 0,     32838, 0,     32839};
    // The first seventeen entries match the normal toolbar. The eighteenth is 32840 where the
    // normal one has 32839, and a separator and five more buttons follow.
    const std::vector<int32_t> playback = {32776, 32774, 32828, 32777, 0,     32786, 32787, 32833,
                                           32852, 0,     57601, 32792, 32836, 32837, 0,     32838,
                                           0,     32840, 0,     32842, 32844, 32845, 32846, 32849};
    // Each toolbar function is called twice, so begin and end only form one range if the function
    // returns a view of storage that outlives the call. Copying into a vector lets a mismatch
    // print both lists.
    EXPECT_EQ(std::vector<int32_t>(NormalToolbar().begin(), NormalToolbar().end()), normal);
    EXPECT_EQ(std::vector<int32_t>(PlaybackToolbar().begin(), PlaybackToolbar().end()), playback);
}

TEST(CommandSetTest, AcceleratorTable128) {
    // The comparison is by position, so reordering the table fails even when no binding changes.
    // Paste, cut and undo each have two keys on one id.
    const std::vector<std::pair<std::string, int32_t>> expected = {
        {"F1", 32776},
        {"F2", 32774},
        {"F3", 32828},
        {"F4", 32777},
        {"F5", 32786},
        {"F6", 32787},
        {"F7", 32833},
        {"F8", 32852},
        {"F9", 57601},
        {"F10", 32792},
        {"F11", 32836},
        {"F12", 32837},
        {"PgUp", 32797},
        {"PgDown", 32795},
        {"Left", 32799},
        {"Right", 32798},
        {"Up", 32796},
        {"Down", 32794},
        {"Ctrl+F", 32800},
        {"Ctrl+P", 57609},
        {"Ctrl+Q", 32780},
        {"Ctrl+R", 32813},
        {"Ctrl+S", 32803},
        {"Ctrl+W", 32819},
        {"Ctrl+C", 57634},
        {"Ctrl+V", 57637},
        {"Shift+Ins", 57637},
        {"Ctrl+X", 57635},
        {"Shift+Del", 57635},
        {"Ctrl+Z", 57643},
        {"Alt+Backspace", 57643},
    };
    std::vector<std::pair<std::string, int32_t>> keys;
    for (const Accelerator& a : Accelerators()) keys.emplace_back(AcceleratorText(a), a.id);
    EXPECT_EQ(keys, expected);
}

TEST(CommandSetTest, FileBar) {
    // 57601, 32797 and 32795 are the ids bound to F9, PgUp and PgDown above; 1137 appears in no
    // menu, toolbar or key list in this file.
    const std::vector<int32_t> expected = {1137, 57601, 32797, 32795};
    EXPECT_EQ(std::vector<int32_t>(FileBarButtons().begin(), FileBarButtons().end()), expected);
}

// The prompts and tooltips of the commands with a button or a menu entry.
TEST(CommandSetTest, PromptsOfTheReachableCommands) {
    // 32833 and 32852 share one prompt text. The last five ids, all found only on the playback
    // toolbar, have empty prompts.
    const std::vector<std::pair<int32_t, std::string>> expected = {
        {32776, "通信を接続する"},
        {32777, "通信を切断する"},
        {32828, "PCカメラをﾓﾆﾀｰ表示する"},
        {32833, "現在のＫＰの値を設定する"},
        {32786, "ﾃﾞｰﾀ記録を開始する"},
        {32787, "ﾃﾞｰﾀ記録を終了する"},
        {57601, "回収ﾃﾞｰﾀﾌｧｲﾙを処理対象として選択する"},
        {32834, "ﾌｧｲﾙに保存されているＫＰの補正値を修正する"},
        {32792, "回収ﾃﾞｰﾀを数値表示する"},
        {32801, "回収ﾃﾞｰﾀを３要素毎にｸﾞﾗﾌ表示する"},
        {32855, "KPをX軸としてｸﾞﾗﾌ表示する"},
        {32839, "記録したDVの制御を開始する"},
        {32840, "記録したDVの制御を終了する"},
        {32774, "ﾃﾞｰﾀﾀｰﾐﾅﾙのﾘｱﾙﾀｲﾑﾃﾞｰﾀをﾓﾆﾀｰ表示する"},
        {32852, "現在のＫＰの値を設定する"},
        {32836, "KPのﾃﾞｰﾀﾌｧｲﾙを処理対象として選択する"},
        {32837, "KPのﾃﾞｰﾀﾌｧｲﾙを表示する"},
        {32838, "KPのﾃﾞｰﾀﾌｧｲﾙをｸﾞﾗﾌ表示する"},
        {32845, ""},
        {32846, ""},
        {32844, ""},
        {32842, ""},
        {32849, ""},
    };
    for (const auto& [id, prompt] : expected) {
        const CommandInfo* command = FindCommand(id);
        // ASSERT ends the test at the first unknown id, before the dereference below; streaming
        // the id names it in the failure message.
        ASSERT_NE(command, nullptr) << id;
        EXPECT_EQ(command->prompt, prompt) << id;
        EXPECT_EQ(command->tooltip, prompt) << id;
    }
}

}  // namespace
}  // namespace tav
