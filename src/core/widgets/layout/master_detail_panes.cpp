/*
 * Splits a widget between two panes and keeps the split in step with the width, a hinge, drags and
 * a stored preference. Everything funnels into relayout(), which derives the shown width _master
 * from the wanted width _stored and either places the panes itself or hands them to a
 * KitResizablePanes. Drags and reset ticks change _stored and then lay out again, so clamping to a
 * narrow window never alters the wanted width. _panes exists only while the split is resizable,
 * and its being null is how the other methods tell.
 */
#include "core/widgets/layout/master_detail_panes.h"

#include "core/app/l10n/app_localizations.h"
#include "core/app/window/window_chrome_scope.h"
#include "core/di/dependencies.h"
#include "core/di/dependency_inherited.h"
#include "core/widgets/layout/fill_host.h"
#include "core/widgets/states/easing.h"
#include "core/widgets/widget_texts.h"
#include "desktop_kit/focus_hand_over.h"
#include "desktop_kit/kit_resizable_panes.h"
#include "platform/preferences_store.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace qb {

// Lies over the divider, a little wider than it: a double click resets the split, every other press,
// move and release goes on to the divider, which drags as if it had been hit.
class MasterDetailPanes::ResetStrip : public QWidget {
public:
    explicit ResetStrip(MasterDetailPanes* panes) : QWidget(panes), _panes(panes) { setCursor(Qt::SplitHCursor); }

protected:
    void mousePressEvent(QMouseEvent* event) override { forward(event); }
    void mouseMoveEvent(QMouseEvent* event) override { forward(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { forward(event); }
    // The second press of a double click arrives here and is not forwarded, but the first press
    // and release have already reached the divider.
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            _panes->reset();
    }

private:
    void forward(QMouseEvent* event)
    {
        QWidget* divider = _panes->divider();
        if (!divider)
            return;
        // The strip and the divider have different origins, so the local position is mapped again
        // from the global one. sendEvent() delivers before it returns, which lets the copy live on
        // the stack.
        QMouseEvent copy(event->type(), divider->mapFromGlobal(event->globalPosition()), event->scenePosition(),
                         event->globalPosition(), event->button(), event->buttons(), event->modifiers(),
                         event->pointingDevice());
        QCoreApplication::sendEvent(divider, &copy);
    }

    MasterDetailPanes* _panes;
};

MasterDetailPanes::MasterDetailPanes(QString preferenceKey, QWidget* master, QWidget* detail, QWidget* parent)
    : QWidget(parent), _preferenceKey(std::move(preferenceKey)), _masterPane(new FillHost(master, this)),
      _detailPane(new FillHost(detail, this)), _strip(new ResetStrip(this)),
      _area(this, &ContentAreaScope::hingeChanged, [this](ContentAreaScope&) { relayout(); }),
      _localizations(this, &AppLocalizationsScope::localizationsChanged,
                     [this](AppLocalizationsScope&) { nameDivider(); })
{
    _strip->hide();
    // The end of a resize stores the width too, also after a click that moved nothing.
    connect(&_resize, &ResizeController::resizeUpdate, this, &MasterDetailPanes::dragged);
    connect(&_resize, &ResizeController::resizeEnd, this, &MasterDetailPanes::dragged);
    // The animation runs only from 0 to 1; resetTick() maps that progress onto the widths held in
    // _resetRange.
    _resetAnimation.setDuration(resetMs);
    _resetAnimation.setStartValue(0.0);
    _resetAnimation.setEndValue(1.0);
    connect(&_resetAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { resetTick(value.toReal()); });
    connect(&_resetAnimation, &QAbstractAnimation::finished, this, &MasterDetailPanes::resetDone);
}

MasterDetailPanes::~MasterDetailPanes() = default;

QWidget* MasterDetailPanes::divider() const
{
    return _panes ? _panes->divider(0) : nullptr;
}

QWidget* MasterDetailPanes::resetStrip() const
{
    return _panes ? _strip : nullptr;
}

void MasterDetailPanes::resizeEvent(QResizeEvent*)
{
    relayout();
}

void MasterDetailPanes::ensureLoaded()
{
    if (_loaded)
        return;
    _loaded = true;
    // Read once; the layout clamps the value and never writes the clamped one back.
    _preferences = DependencyInherited::of(this).localStorage();
    _stored = _preferences->getDouble(_preferenceKey);
}

void MasterDetailPanes::relayout()
{
    ensureLoaded();
    const qreal w = width();
    const qreal h = height();
    if (const std::optional<QRectF> hinge = ContentAreaScope::hingeOf(this)) {
        // A hinge overrides the wanted width without changing _stored. With a hinge from 600 to
        // 620 in a width of 1200, the master gets 0 to 600 and the detail 620 to 1200.
        dropResizable();
        _master = hinge->left();
        _masterPane->setGeometry(QRectF(0, 0, hinge->left(), h).toRect());
        _detailPane->setGeometry(QRectF(hinge->right(), 0, w - hinge->right(), h).toRect());
        WindowChromeScope::slice(_masterPane, 0, hinge->left());
        WindowChromeScope::slice(_detailPane, hinge->right(), w);
        return;
    }
    const qreal middle = w / 2;
    if (w > fixedSplitUpTo) {
        // Being above 560 keeps the upper bound above the lower one, as std::clamp requires; at
        // 500 the bounds would be 280 and 220. The fixed split uses proportional bounds instead:
        // there a stored 450 in a width of 500 shows as 400.
        _master = std::clamp(_stored.value_or(middle), paneMinimum, w - paneMinimum);
        useResizable(_master);
    } else {
        dropResizable();
        _master = std::clamp(_stored.value_or(middle), 0.2 * w, 0.8 * w);
        _masterPane->setGeometry(QRectF(0, 0, _master, h).toRect());
        _detailPane->setGeometry(QRectF(_master, 0, w - _master, h).toRect());
    }
    WindowChromeScope::slice(_masterPane, 0, _master);
    WindowChromeScope::slice(_detailPane, _master, w);
}

void MasterDetailPanes::useResizable(qreal master)
{
    const qreal w = width();
    if (!_panes) {
        // Moved into the divider's panes, the two hide on the way: the focus comes back to its control.
        const FocusHandOver held = FocusHandOver::ofFocusIn(this);
        _panes = new KitResizablePanes({{_masterPane, master, paneMinimum}, {_detailPane, w - master, paneMinimum}},
                                       &_resize, this);
        _masterPane->show();
        _detailPane->show();
        _panes->show();
        _strip->show();
        held.to();
    }
    _panes->setGeometry(rect());
    _panes->setExtents({master, w - master});
    _strip->setGeometry(QRectF(master - stripWidth / 2.0, 0, stripWidth, height()).toRect());
    // The panes are created after the strip and would otherwise lie above it and take its mouse
    // events.
    _strip->raise();
    nameDivider();
}

void MasterDetailPanes::dropResizable()
{
    if (!_panes)
        return;
    const FocusHandOver held = FocusHandOver::ofFocusIn(this);
    // The hosts must leave the divider's panes before those are deleted, because a QWidget deletes
    // its children with it. setParent() hides a widget, hence the show().
    for (QWidget* pane : {_masterPane, _detailPane}) {
        pane->setParent(this);
        pane->show();
    }
    delete _panes.data();
    _strip->hide();
    held.to();
}

void MasterDetailPanes::dragged(const QList<qreal>& extents)
{
    const qreal master = extents.value(0);
    // With nothing stored the comparison is unequal, so even a click without movement stores the
    // width. An end that repeats the last update stops here.
    if (_stored == master)
        return;
    _stored = master;
    relayout();
    // The delayed write captures the store, key and width by value, so it reads nothing from this
    // widget when it runs.
    _write.schedule([preferences = _preferences, key = _preferenceKey, master] {
        DelayedPreferenceWrite::store(preferences->setDouble(key, master));
    });
}

void MasterDetailPanes::reset()
{
    const qreal middle = width() / 2.0;
    if (!_panes || _resetAnimation.state() == QAbstractAnimation::Running || _master == middle)
        return;
    // Starts from the width shown, not the one stored: a stored 900 in a width of 1000 shows as
    // 720, so the slide runs from 720 to 500.
    _resetRange = std::pair(_master, middle);
    _resetAnimation.start();
}

void MasterDetailPanes::resetTick(qreal progress)
{
    if (!_resetRange)
        return;
    const auto [from, to] = *_resetRange;
    // Moves only the width in memory; the preference is left alone until resetDone().
    _stored = from + (to - from) * easeOutCubic(progress);
    relayout();
}

void MasterDetailPanes::resetDone()
{
    _resetRange.reset();
    _stored.reset();
    // A write still pending from a drag or from the first click would bring the old width back
    // after the removal, so it is cancelled first. With _stored empty, the split follows the
    // middle at later widths.
    _write.cancel();
    DelayedPreferenceWrite::store(_preferences->remove(_preferenceKey));
    relayout();
}

void MasterDetailPanes::nameDivider()
{
    QWidget* line = divider();
    // A zero width would make the division below meaningless. A master of 300 in a width of 1000
    // is announced as 30.
    if (!line || width() <= 0)
        return;
    const QString percent = QString::number(qRound(_panes->extents().value(0) / width() * 100));
    line->setAccessibleName(WidgetTexts::paneDivider(percent, AppLocalizationsScope::languageAt(this)));
}

} // namespace qb
