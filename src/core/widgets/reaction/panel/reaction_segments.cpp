/*
 * Lays three segment cells and two separators over a pill selector that fills the same row.
 * Pointer presses reach the selector and keyboard presses the cells, and both end in _select,
 * which marks the reaction pending before it calls the owner. The owner's answer comes back
 * through setReaction, which plays the pulse if it matches the pending reaction, then passes the
 * new slot to the selector and repaints the cells from the selector's active slot. Hover is read
 * from the selector's events and handed to the cell under the pointer.
 */
#include "core/widgets/reaction/panel/reaction_segments.h"

#include "core/app/theme/app_theme.h"
#include "core/widgets/pill/ink_pill_geometry.h"
#include "core/widgets/pill/ink_pill_selector.h"
#include "core/widgets/reaction/panel/segment_cell.h"
#include "core/widgets/reaction/panel/segment_separator.h"
#include "core/widgets/reaction/reaction_feedback.h"
#include "platform/motion_settings.h"

#include <QEvent>
#include <QHoverEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace qb {

namespace {

// The selector's config and place() both use this gap and kSlots; if they differed, the cells
// would no longer lie over their slots.
constexpr double kGap = 1;
const QList<InkPillSlot> kSlots(3, InkPillSlot{});

// Maybe has no segment of its own and counts as skip, so it selects slot 0.
Reaction normalised(Reaction reaction)
{
    return reaction == Reaction::maybe ? Reaction::skip : reaction;
}

// What the selector lays out in a slot: the segment's size, nothing drawn.
class SlotStandIn final : public QWidget {
public:
    explicit SlotStandIn(const QWidget* cell) : _cell(cell) {}
    QSize sizeHint() const override { return _cell ? _cell->sizeHint() : QSize(); }

private:
    QPointer<const QWidget> _cell;
};

} // namespace

ReactionSegments::ReactionSegments(std::optional<Reaction> reaction, OnReact onReact, QWidget* parent)
    : QWidget(parent), _reaction(reaction), _onReact(std::move(onReact)), _feedback(new ReactionFeedback(this)),
      _reduced(MotionSettings::current().disableAnimations()),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { reconfigure(); })
{
    // Built before the selector, whose slotBuilder takes its sizes from these cells.
    for (int i = 0; i < int(reactions.size()); ++i)
        _cells[i] = new SegmentCell(
            reactions[i], _feedback, [this, i] { _select(reactions[i]); }, this);
    for (SegmentSeparator*& separator : _separators)
        separator = new SegmentSeparator(this);

    InkPillSelector::Config config;
    config.slots = kSlots;
    config.gap = kGap;
    config.inset = 4;
    config.haptics = true;
    config.lift = InkPillLift::contained;
    config.feedback = _feedback;
    config.onChanged = [this](int slot) { _select(reactions[std::clamp(slot, 0, 2)]); };
    config.slotBuilder = [this](int slot, bool, std::optional<int>) { return new SlotStandIn(_cells[slot]); };
    // The cells over the slots are the segments' buttons.
    config.announceSlots = false;
    config.onActive = [this](std::optional<int>) { refreshCells(); };
    // The stand-ins only keep the segments' places: the selector builds them once.
    config.slotsFixed = true;
    config.slotActivator = [](QWidget*, bool) {};
    config.selected = selectedSlot();
    _selector = new InkPillSelector(std::move(config), this);
    // Without this attribute Qt sends the selector no hover events, and the filter below would
    // have nothing to pass to the cells.
    _selector->setAttribute(Qt::WA_Hover);
    _selector->installEventFilter(this);
    // The selector was created last and would otherwise cover the cells and separators.
    _selector->lower();

    connect(&MotionSettings::current(), &MotionSettings::disableAnimationsChanged, this,
            [this](bool reduced) { followMotion(reduced); });
    for (SegmentCell* cell : _cells)
        cell->setReducedMotion(_reduced);
    reconfigure();
}

ReactionSegments::~ReactionSegments()
{
    // The selector reads the feedback and the cells while it goes.
    delete _selector;
}

std::optional<int> ReactionSegments::selectedSlot() const
{
    if (!_reaction)
        return std::nullopt;
    // A reaction missing from the list would give 3, one past the last slot, so each one must be
    // listed or normalised to one that is.
    const auto at = std::find(reactions.begin(), reactions.end(), normalised(*_reaction));
    return int(at - reactions.begin());
}

std::optional<int> ReactionSegments::activeSlot() const
{
    return _selector ? _selector->active() : std::nullopt;
}

void ReactionSegments::setReaction(std::optional<Reaction> reaction)
{
    const auto norm = [](std::optional<Reaction> r) { return r ? std::optional(normalised(*r)) : std::nullopt; };
    // Going from skip to maybe keeps the same slot: the stored value changes, but no pulse plays
    // and the pill stays as it is.
    if (norm(reaction) == norm(_reaction)) {
        _reaction = reaction;
        return;
    }
    _reaction = reaction;
    _feedback->cancel();
    // After a tap on good, good handed back in time plays the pulse; fire handed back, or good
    // without a tap, does not. This has to run before _pending is cleared below.
    if (!_reduced && reaction && normalised(*reaction) == _pending)
        _feedback->play(*reaction);
    _pending.reset();
    reconfigure();
}

void ReactionSegments::renew(std::optional<Reaction> reaction)
{
    _reaction = reaction;
    _feedback->cancel();
    _pending.reset();
    // A tap on the row's former letter no longer counts.
    ++_taps;
    hover(std::nullopt);
    reconfigure(true);
}

void ReactionSegments::_select(Reaction reaction)
{
    // Set before the callback, since the owner may call setReaction from inside it. A tap on the
    // segment already chosen leaves nothing pending, so it brings no pulse.
    _pending = _reaction && normalised(*_reaction) == reaction ? std::nullopt : std::optional(reaction);
    const int count = ++_taps;
    if (_onReact)
        _onReact(reaction);
    // After this frame a reaction handed back no longer counts as this tap's.
    QTimer::singleShot(0, this, [this, count] {
        // If a second tap comes before the first one's timer runs, that timer holds 1 while _taps
        // is 2 and leaves the newer pending reaction alone; the second timer clears it.
        if (_taps == count)
            _pending.reset();
    });
}

void ReactionSegments::setPillWithin(std::function<QPainterPath(const QWidget* selector)> within)
{
    // The config is replaced as a whole, so the current one is copied and a single field changed
    // to keep the rest.
    InkPillSelector::Config config = _selector->config();
    config.within = std::move(within);
    _selector->setConfig(std::move(config));
}

void ReactionSegments::reconfigure(bool reset)
{
    // The theme link exists before the selector does, so a call that comes too early has nothing
    // to configure.
    if (!_selector)
        return;
    InkPillSelector::Config config = _selector->config();
    config.selected = selectedSlot();
    if (const ThemeScope* theme = _theme.get()) {
        const ColorScheme& scheme = theme->theme()->colorScheme;
        config.wash = scheme.primary;
        config.accent = scheme.surfaceContainerLowest.value_or(scheme.surface);
    }
    if (reset)
        _selector->resetConfig(std::move(config));
    else
        _selector->setConfig(std::move(config));
    // Runs after the selector has its new config, because the active slot is read from it. A reset
    // makes the separators jump instead of fade.
    refreshCells(!reset);
}

void ReactionSegments::refreshCells(bool animate)
{
    const ThemeScope* theme = _theme.get();
    const QColor primary = theme ? theme->theme()->colorScheme.primary : QColor();
    const std::optional<int> selected = selectedSlot();
    const std::optional<int> active = activeSlot();
    for (int i = 0; i < int(_cells.size()); ++i)
        _cells[i]->setFields(selected == i, active == i, primary);
    // Separator i stands between cells i and i + 1. With slot 1 active both lines hide, with slot
    // 0 active just the first does, and with none active both show.
    for (int i = 0; i < int(_separators.size()); ++i)
        _separators[i]->setVisibleLine(active != i && active != i + 1, animate && !_reduced && isVisible());
}

void ReactionSegments::followMotion(bool reduced)
{
    _reduced = reduced;
    if (reduced)
        _feedback->cancel();
    for (SegmentCell* cell : _cells)
        cell->setReducedMotion(reduced);
}

bool ReactionSegments::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _selector) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
            // A new press stops a running pulse; the selector then handles the press as usual.
            _pending.reset();
            _feedback->cancel();
            break;
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
            hover(static_cast<QHoverEvent*>(event)->position());
            break;
        case QEvent::HoverLeave:
            hover(std::nullopt);
            break;
        default:
            break;
        }
    }
    // None of the cases above returns true, so the selector still gets its events.
    return QWidget::eventFilter(watched, event);
}

void ReactionSegments::hover(std::optional<QPointF> at)
{
    // The selector fills the row from its top left corner, so its hover position can be compared
    // with the cells' geometry without mapping.
    for (SegmentCell* cell : _cells)
        cell->setHovered(at && cell->geometry().contains(at->toPoint()));
}

QSize ReactionSegments::sizeHint() const
{
    return _selector->sizeHint();
}

void ReactionSegments::resizeEvent(QResizeEvent*)
{
    _selector->setGeometry(rect());
    place();
}

void ReactionSegments::place()
{
    const QList<double> widths = InkPillGeometry::_slotWidths(kSlots, width(), kGap);
    double start = 0;
    for (int i = 0; i < int(_cells.size()); ++i) {
        // Edges are rounded, not widths, so neighbours meet without holes or overlaps. At width
        // 300 with slots of 99.33, the cells cover 0 to 99, 100 to 200 and 201 to 300, and each
        // separator gets the one pixel between them.
        const double end = start + widths[i];
        _cells[i]->setGeometry(qRound(start), 0, qRound(end) - qRound(start), height());
        if (i < int(_separators.size()))
            _separators[i]->setGeometry(qRound(end), 0, qRound(end + kGap) - qRound(end), height());
        start = end + kGap;
    }
}

} // namespace qb
