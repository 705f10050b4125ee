/*
 * Builds the QActions of the frame's commands. actions_ keys the toolbar and key actions by
 * command id, and each id is made once even when it appears on both toolbars and in the key table.
 * Menu entries are separate actions, one per MenuAction call. Every trigger runs the command and
 * then Refresh, which sets each action's enabled state from IsCommandEnabled.
 */
#include "shell/qt/command_actions.h"

#include <QKeySequence>

#include "shell/command_table.h"
#include "shell/commands.h"
#include "shell/enable_rules.h"
#include "shell/qt/toolbar_icons.h"

namespace tav::qt {

CommandActions::CommandActions(QWidget* window) : QObject(window), window_(window) {
    for (int32_t id : NormalToolbar()) Make(id);
    for (int32_t id : PlaybackToolbar()) Make(id);
    for (const Accelerator& key : Accelerators()) {
        QAction* action = Make(key.id);
        // Separator ids give no action.
        if (action == nullptr) continue;
        QList<QKeySequence> keys = action->shortcuts();
        // Appended to the shortcuts already there, so a command listed under two keys answers to
        // both.
        keys.append(QKeySequence(QString::fromStdString(AcceleratorText(key))));
        action->setShortcuts(keys);
        // The key works while any widget of the frame's window has focus.
        action->setShortcutContext(Qt::WindowShortcut);
    }
    Refresh();
}

QAction* CommandActions::Make(int32_t id) {
    if (id == kSeparator) return nullptr;
    if (QAction* existing = actions_.value(id, nullptr)) return existing;
    const CommandInfo* info = FindCommand(id);
    // Owned by the window and added to it so its keys work there; an id missing from the command
    // table still gets an action, with an icon but no text.
    auto* action = new QAction(window_);
    if (info != nullptr) {
        action->setText(QString::fromUtf8(info->prompt));
        action->setStatusTip(QString::fromUtf8(info->prompt));
        action->setToolTip(QString::fromUtf8(info->tooltip));
    }
    action->setIcon(CommandIcon(id));
    action->setData(id);
    Connect(action, id);
    window_->addAction(action);
    actions_.insert(id, action);
    return action;
}

QAction* CommandActions::MenuAction(int32_t id, const QString& text) {
    const CommandInfo* info = FindCommand(id);
    // Owned by this object and not added to the window here, so the entry brings no key of its
    // own.
    auto* action = new QAction(text, this);
    if (info != nullptr) action->setStatusTip(QString::fromUtf8(info->prompt));
    action->setData(id);
    Connect(action, id);
    action->setEnabled(IsCommandEnabled(id));
    menuActions_.append(action);
    return action;
}

QAction* CommandActions::MenuEntry(int32_t id) const {
    for (QAction* action : menuActions_) {
        if (action->data().toInt() == id) return action;
    }
    return nullptr;
}

void CommandActions::Connect(QAction* action, int32_t id) {
    connect(action, &QAction::triggered, this, [this, id] {
        // CommandRan is emitted only when RunCommand reports success; Refresh runs either way.
        if (RunCommand(id)) emit CommandRan(id);
        Refresh();
    });
}

void CommandActions::Refresh() {
    for (auto it = actions_.begin(); it != actions_.end(); ++it) {
        it.value()->setEnabled(IsCommandEnabled(it.key()));
    }
    for (QAction* action : menuActions_) {
        action->setEnabled(IsCommandEnabled(action->data().toInt()));
    }
}

}  // namespace tav::qt
