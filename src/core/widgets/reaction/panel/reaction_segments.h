#pragma once

#include "core/app/theme/theme_scope.h"
#include "core/data/models/reaction.h"

#include <QPainterPath>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

namespace qb {

class InkPillSelector;
class ReactionFeedback;
class SegmentCell;
class SegmentSeparator;

// The row of the three reaction segments over the ink pill. A tap reports its reaction and remembers it
// as pending until the end of the next frame; when the owner hands that very reaction back in time, its
// confirmation pulse plays. Any press on the row stops a running pulse.
//
// The selector builds fresh slot views on every change of its pill, which would take keyboard focus away
// from a segment; so the segments and separators are the row's own widgets laid over the slots, and the
// slots hold stand-ins of their size.
class ReactionSegments : public QWidget {
    Q_OBJECT
public:
    using OnReact = std::function<void(Reaction)>;
    static constexpr std::array<Reaction, 3> reactions{Reaction::skip, Reaction::good, Reaction::fire};

    ReactionSegments(std::optional<Reaction> reaction, OnReact onReact, QWidget* parent = nullptr);
    ~ReactionSegments() override;

    // The owner's rebuild.
    void setReaction(std::optional<Reaction> reaction);
    // Another letter's reaction, shown as a new row would: no pulse, nothing pending, the pill at rest.
    void renew(std::optional<Reaction> reaction);
    void setOnReact(OnReact onReact) { _onReact = std::move(onReact); }
    // The shape the pill stays inside, in the selector's coordinates.
    void setPillWithin(std::function<QPainterPath(const QWidget* selector)> within);

    InkPillSelector* selector() const { return _selector; }
    ReactionFeedback* feedback() const { return _feedback; }
    SegmentCell* cell(int slot) const { return _cells[slot]; }
    SegmentSeparator* separator(int at) const { return _separators[at]; }
    std::optional<Reaction> pending() const { return _pending; }

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _select(Reaction reaction);
    void reconfigure(bool reset = false);
    // Lines beside the pill fade while it moves; one never shown, or renewed for a new item, jumps.
    void refreshCells(bool animate = true);
    void hover(std::optional<QPointF> at);
    void place();
    void followMotion(bool reduced);
    std::optional<int> selectedSlot() const;
    std::optional<int> activeSlot() const;

    std::optional<Reaction> _reaction;
    OnReact _onReact;
    ReactionFeedback* _feedback;
    std::optional<Reaction> _pending;
    int _taps = 0;
    bool _reduced = false;
    std::array<SegmentCell*, 3> _cells{};
    std::array<SegmentSeparator*, 2> _separators{};
    InkPillSelector* _selector = nullptr;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
