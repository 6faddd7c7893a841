/*
 * Shows a loaded mail state as one scrolling column. apply() turns the state into ordered entries
 * for the keyed rows and picks at most one empty state to go under them. When the scroll view asks
 * for a layout, the column gives the rows a viewport shifted by the title band and lets the empty
 * state take the height that is left. Height changes go the other way: a swapped empty state or a
 * layout request from a child makes the column notify the nearest scroll view.
 */
#include "features/mail/screens/mail_loaded_state.h"

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/window/window_chrome_context.h"
#include "core/widgets/scroll/waveform_refresh_control.h"
#include "core/widgets/states/empty_state.h"
#include "features/mail/screens/mail_empty_states.h"
#include "toolkit/scroll/scroll_content.h"
#include "toolkit/scroll/scroll_physics.h"
#include "toolkit/scroll/scroll_view.h"
#include "toolkit/view_padding_scope.h"

#include <QEvent>
#include <cmath>

namespace qb {

namespace {

constexpr double kBottomGap = 32;

} // namespace

// The scroll content: the title band, the rows, an empty state filling what is left of the view, and the
// band over the bottom inset.
class MailLoadedState::Column : public QWidget, public ScrollContent {
public:
    explicit Column(Rows* rows) : _rows(rows) { rows->setParent(this); }

    // Null is allowed and just asks for a new layout. showEmpty() deletes the previous empty state
    // first, so layoutContent() does not find two.
    void setEmpty(QWidget* empty)
    {
        if (empty) {
            empty->setParent(this);
            empty->show();
        }
        changed();
    }

    void changed()
    {
        // Until the column sits inside a scroll view none is found, and the call does nothing.
        if (ScrollView* view = ScrollView::nearest(this))
            view->contentChanged();
    }

    ScrollContentLayout layoutContent(double pixels, double viewportExtent, int crossExtent, bool) override
    {
        // With a 100 px band and the view scrolled to 300, the rows are asked for offset 200; at 0
        // they are asked for -100.
        const double top = WindowChromeContext::chromeContentTop(this);
        // The rows see the viewport from their own top, so only those near it are built.
        const ScrollContentLayout rows = _rows->layoutContent(pixels - top, viewportExtent, crossExtent, false);
        // Rounded up so that a fractional extent is not cut off: 200.4 gives 201.
        const int rowsHeight = int(std::ceil(rows.extentAfter));
        _rows->setGeometry(0, int(top), crossExtent, rowsHeight);
        const double bottom = ViewPaddingScope::of(this).bottom() + kBottomGap;
        double used = top + rowsHeight;
        // Looked up among the direct children rather than stored, so no pointer goes stale when
        // showEmpty() deletes the widget.
        if (auto* empty = findChild<EmptyState*>(QString(), Qt::FindDirectChildrenOnly)) {
            // In an 800 px view with a 100 px band, no rows and no inset, 800 - 100 - 32 leaves
            // 668. A taller size hint wins and the column scrolls; an unbounded viewport leaves
            // just the hint.
            const double rest = std::isfinite(viewportExtent) ? viewportExtent - used - bottom : 0;
            const int height = int(std::max<double>(empty->sizeHint().height(), rest));
            empty->setGeometry(0, int(used), crossExtent, height);
            used += height;
        }
        return {.extentBefore = 0, .extentAfter = used + bottom, .correction = rows.correction};
    }

protected:
    bool event(QEvent* event) override
    {
        // A row's height changed.
        if (event->type() == QEvent::LayoutRequest) {
            changed();
            return true;
        }
        return QWidget::event(event);
    }

private:
    Rows* _rows;
};

MailLoadedState::MailLoadedState(Actions actions, QWidget* parent)
    : QWidget(parent), _actions(std::move(actions)), _view(new ScrollView(AxisDirection::down, this)),
      _refresh(new WaveformRefreshControl(_actions.onRefresh)),
      _rows(new Rows(
          [](const MailBookEntry& entry) { return entry.correspondent.id; },
          [this](const MailBookEntry& entry) { return new MailBookRow(entry, _actions.onOpen, _actions.onSendTrack); }))
{
    // Made here and not in the initializer list because _column is declared before _rows, which it
    // needs.
    _column = new Column(_rows);
    _view->setPhysics(std::make_shared<BouncingScrollPhysics>());
    _view->setRefreshControl(_refresh);
    _view->setContent(_column);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_view);
}

// While a filter runs, neither the user's own row nor the pinned group is added separately. An
// empty selectedId equals no id, so no row is selected then.
QList<MailBookEntry> MailLoadedState::_buildRows(const MailState& state, const std::optional<QString>& selectedId)
{
    QList<MailBookEntry> entries;
    const auto add = [&](const Correspondent& correspondent) {
        entries.append({.correspondent = correspondent,
                        .selected = correspondent.id == selectedId,
                        .fresh = state.freshIds.contains(correspondent.id),
                        .departing = state.departingIds.contains(correspondent.id)});
    };
    if (state.isFiltering()) {
        for (const Correspondent& correspondent : state.visibleFriends())
            add(correspondent);
        return entries;
    }
    if (state.self)
        add(*state.self);
    for (const Correspondent& correspondent : state.pinned())
        add(correspondent);
    for (const Correspondent& correspondent : state.living())
        add(correspondent);
    return entries;
}

// A filter that finds nobody clears the rows. With no friends and no filter, the user's own row
// can still stand above the empty book.
void MailLoadedState::apply(const MailState& state, const std::optional<QString>& selectedId)
{
    const bool nobodyFound = state.isFiltering() && state.visibleFriends().isEmpty();
    _rows->apply(nobodyFound ? QList<MailBookEntry>() : _buildRows(state, selectedId));
    if (nobodyFound)
        showEmpty(Empty::search);
    else if (state.friends.isEmpty() && !state.isFiltering())
        showEmpty(Empty::book);
    else
        showEmpty(Empty::none);
}

void MailLoadedState::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange || !_empty)
        return;
    const Empty kind = _emptyKind;
    // Reset first, or showEmpty() would see the same kind already showing and return with the old
    // language still in place.
    _emptyKind = Empty::none;
    showEmpty(kind);
}

void MailLoadedState::showEmpty(Empty kind)
{
    if (kind == _emptyKind && (kind == Empty::none || _empty))
        return;
    // Deleting the widget clears the QPointer, so for Empty::none the column is handed null.
    delete _empty.data();
    _emptyKind = kind;
    const Language language = AppLocalizationsScope::languageAt(this);
    if (kind == Empty::book)
        _empty = emptyMailState(language, _actions.onInvite);
    else if (kind == Empty::search)
        _empty = searchEmptyState(language, _actions.onClearSearch);
    _column->setEmpty(_empty);
}

} // namespace qb
