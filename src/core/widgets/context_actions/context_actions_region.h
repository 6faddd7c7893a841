#pragma once

#include "core/widgets/context_actions/context_menu_action.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <stop_token>

namespace qb {

// Gives its child secondary actions. A secondary click opens the cursor menu where the button is let go;
// a long press (the primary button or a touch held still for the platform's press-and-hold time) gives a
// light haptic and opens the actions as a sheet, and the press does nothing else in the child. `actions`
// is asked each time the menu or the sheet is built. From the keyboard, the Menu key (or Shift+F10) that
// no widget inside took opens the menu below the focused widget. Disabled, it is just its child: nothing
// is taken from the pointer or the keyboard. Of nested regions the innermost enabled one answers.
class ContextActionsRegion : public QWidget {
    Q_OBJECT
public:
    using Actions = std::function<QList<ContextMenuAction>()>;

    ContextActionsRegion(QWidget* child, Actions actions, std::optional<QString> title = std::nullopt,
                         bool enabled = true, QWidget* parent = nullptr);
    ~ContextActionsRegion() override;

    QWidget* child() const { return _child; }
    bool enabled() const { return _enabled; }
    void setActionsEnabled(bool enabled);
    // The title of the menu and the sheet opened from now on.
    void setTitle(std::optional<QString> title) { _title = std::move(title); }
    // The menu below `anchor`, as the keyboard opens it; nothing while disabled.
    void openMenuBelow(QWidget* anchor);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void watch(QObject* object);
    bool claims(QObject* watched) const;
    bool pointer(QWidget* receiver, QMouseEvent* event);
    void cancelHold();
    void longPress();
    void sendAway(QWidget* to, QEvent::Type type);

    static QCoro::Task<> holdThenOpen(QPointer<ContextActionsRegion> self, std::stop_token stop);
    static QCoro::Task<> showSheet(QPointer<ContextActionsRegion> self);

    QWidget* _child;
    Actions _actions;
    std::optional<QString> _title;
    bool _enabled;
    // The secondary press that may become a click, where it went down (global).
    std::optional<QPointF> _secondaryAt;
    // The primary press that may become a long press, where it went down (global), and who got it.
    std::optional<QPointF> _primaryAt;
    QPointer<QWidget> _pressed;
    // The long press has opened the sheet: the rest of that press is ours.
    bool _held = false;
    // Our own event telling the child its press is off.
    bool _cancelling = false;
    std::stop_source _hold{std::nostopstate};
};

} // namespace qb
