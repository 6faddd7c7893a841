#pragma once

#include "desktop_kit/overlay_placement.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace qb {

class KitPopoverController;
class KitPopoverEntry;

// Content anchored to a target on the overlay, on the floating surface: placed by a pair of corners,
// flipped or shifted to stay inside with a margin. While open it holds the keyboard (focus moves into it
// and goes back to the target); a press outside closes it and goes no further, and so do Escape and the
// target being hidden or destroyed. The content is made anew each time it opens.
class KitPopover : public QObject {
    Q_OBJECT
public:
    static constexpr qreal defaultMargin = 8;

    KitPopover(QWidget* target, KitPopoverController* controller, std::function<QWidget*()> content,
               KitAnchor anchor = KitAnchor::belowStart, qreal margin = defaultMargin);
    ~KitPopover() override;

    KitPopoverController* controller() const { return _controller; }
    // The surface while open, else none.
    QWidget* surface() const;
    QWidget* entry() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open();
    void close();
    void place();

    QWidget* _target;
    QPointer<KitPopoverController> _controller;
    std::function<QWidget*()> _content;
    KitAnchor _anchor;
    qreal _margin;
    QPointer<KitPopoverEntry> _entry;
};

} // namespace qb
