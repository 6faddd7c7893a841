#pragma once

#include "core/widgets/context_actions/context_menu_action.h"
#include "core/widgets/context_actions/cursor_menu_layout_delegate.h"
#include "toolkit/timed_animation.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <optional>

namespace qb {

class ContentEffect;
class CursorMenuSurface;

// The cursor menu's overlay entry: a transparent barrier over the whole frame, which closes the menu on a
// press and is announced as "Dismiss", and the menu surface at the pointer inside the view padding. It
// fades in over 150 ms while growing from 0.96 to full size (ease-out cubic) and goes out the same way.
// Choosing a row closes the menu first and then runs the action, so whatever the action opens lands on a
// closed menu.
class CursorMenuOverlay : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* entryName = "cursor-menu";
    static constexpr std::chrono::milliseconds transition{150};
    static constexpr qreal startScale = 0.96;

    // Opens the menu on the overlay above `owner` with the pointer at `globalPointer`; none without an
    // overlay. The menu closes when its owner goes away.
    static CursorMenuOverlay* open(QWidget* owner, QPoint globalPointer, std::optional<QString> title,
                                   QList<ContextMenuAction> actions);

    CursorMenuSurface* surface() const { return _surface; }
    QWidget* barrier() const;
    // 0 closed, 1 fully shown.
    double progress() const { return _progress; }
    bool isClosing() const { return _closing; }
    // Fades out and then leaves the overlay; a second call does nothing.
    void close();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Barrier;

    CursorMenuOverlay(QWidget* owner, QPoint globalPointer, std::optional<QString> title,
                      QList<ContextMenuAction> actions);

    void choose(int index);
    void place();
    void appear(double t);

    QList<ContextMenuAction> _actions;
    QPoint _pointer;
    CursorMenuLayoutDelegate _layout;
    QPointer<QWidget> _opener;
    Barrier* _barrier;
    CursorMenuSurface* _surface;
    ContentEffect* _effect;
    TimedAnimation _animation;
    double _progress = 0;
    bool _closing = false;
};

} // namespace qb
