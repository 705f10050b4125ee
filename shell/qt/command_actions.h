#pragma once

#include <QAction>
#include <QHash>
#include <QObject>
#include <QWidget>
#include <cstdint>

namespace tav::qt {

// One QAction per command of the menu, the toolbars and the keys, carrying
// the command's text, prompt, tooltip, icon and keys. Triggering an action
// runs the command through its enable rule; Refresh greys the disabled ones,
// so their keys do nothing either.
class CommandActions : public QObject {
    Q_OBJECT

  public:
    // The actions are added to `window` so their keys work in all of it.
    explicit CommandActions(QWidget* window);

    QAction* Action(int32_t id) const { return actions_.value(id, nullptr); }
    const QHash<int32_t, QAction*>& All() const { return actions_; }

    // A menu entry of the command with its own text (the menu texts name
    // their keys themselves, so the entry carries no key of its own).
    QAction* MenuAction(int32_t id, const QString& text);

    // The menu entry of a command, or nullptr.
    QAction* MenuEntry(int32_t id) const;

    // Re-evaluates every action's enable rule.
    void Refresh();

  signals:
    // After a command ran (the frame refreshes its bars).
    void CommandRan(int id);

  private:
    QAction* Make(int32_t id);

    QWidget* window_;
    void Connect(QAction* action, int32_t id);

    QHash<int32_t, QAction*> actions_;
    QList<QAction*> menuActions_;
};

}  // namespace tav::qt
