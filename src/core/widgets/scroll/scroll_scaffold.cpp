#include "core/widgets/scroll/scroll_scaffold.h"

#include "core/widgets/scroll/scroll_edge_overlay.h"
#include "core/widgets/scroll/top_anchored_scroll.h"
#include "core/widgets/skin_glyph_button.h"
#include "core/widgets/widget_texts.h"
#include "desktop_kit/lucide_glyphs.h"
#include "toolkit/content_effect.h"
#include "toolkit/scroll/scroll_cover.h"
#include "toolkit/scroll/scroll_view.h"
#include "toolkit/timed_animation.h"

#include <algorithm>

#include <QCoreApplication>
#include <QEasingCurve>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>

namespace qb {

namespace {

constexpr char32_t kUpArrowGlyph = LucideGlyph::arrowUp;
constexpr int kFabMargin = 32;
constexpr double kShowBelow = 300.0;
constexpr double kTopSlack = 1.0;

// The keys a scroll view along `view`'s axis always takes itself: a step, a page or an edge.
bool scrollsBody(const ScrollView& view, const QKeyEvent& key)
{
    if (key.modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        return view.axis() == Qt::Vertical;
    default:
        return false;
    }
}

} // namespace

ScrollScaffold::ScrollScaffold(Parts parts, QWidget* parent)
    : QWidget(parent), _controller(new TopAnchoredScrollController([this] { return _topInset; }, this)),
      _overlay(new ScrollEdgeOverlay({.body = parts.body,
                                      .backButton = parts.backButton,
                                      .trailing = parts.trailing,
                                      .overlays = parts.overlays,
                                      .searchHeader = parts.searchHeader},
                                     this)),
      _topInset(parts.topInset), _hideScrollToTop(parts.hideScrollToTop), _onReachedTop(std::move(parts.onReachedTop)),
      _fab(new QWidget(this)),
      _button(new SkinGlyphButton(kUpArrowGlyph, WidgetTexts::scrollToTop(AppLocalizationsScope::languageAt(this)), {},
                                  _fab)),
      _fabScale(new ContentEffect(_fab)), _fabAnimation(new TimedAnimation(this)),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { update(); }),
      _area(this, &ContentAreaScope::desktopChanged, [this](ContentAreaScope&) { placeButton(); }),
      _localizations(this, &AppLocalizationsScope::localizationsChanged,
                     [this](AppLocalizationsScope& scope) { relabelButton(scope.localizations().language()); })
{
    // The page's ground: every pixel in the surface colour, so nothing beneath it (the shell, the window) is
    // painted again.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Every scroll view below without a controller of its own takes this one.
    new PrimaryScrollController(this, _controller);
    // A control focused by key shows clear of what floats over the body (the scroll-to-top button while it
    // shows, which is while it takes the pointer).
    new ScrollCover(this, [overlay = QPointer<ScrollEdgeOverlay>(_overlay), fab = QPointer<QWidget>(_fab)] {
        QList<QRect> covered;
        if (overlay) {
            for (const QRect& rect : overlay->covered())
                covered.append(rect.translated(overlay->pos()));
        }
        if (fab && fab->isVisible() && !fab->testAttribute(Qt::WA_TransparentForMouseEvents))
            covered.append(fab->geometry());
        return covered;
    });
    connect(_controller, &ScrollController::changed, this, &ScrollScaffold::onScroll);
    _fab->setGraphicsEffect(_fabScale);
    _fab->hide();
    _fabAnimation->setDuration(200);
    _fabAnimation->setEasingCurve(QEasingCurve::OutCubic);
    connect(_fabAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        const double scale = v.toDouble();
        _fabScale->setScale(scale, scale, QRectF(_fab->rect()).center());
    });
    // Hidden, the button is gone for assistive technology once it has shrunk away.
    connect(_fabAnimation, &QAbstractAnimation::finished, this, [this] { _button->setVisible(_show); });
    _fabScale->setScale(0, 0, {});
    _fab->setAttribute(Qt::WA_TransparentForMouseEvents);
    _button->hide();
    placeButton();
}

ScrollScaffold::~ScrollScaffold()
{
    disconnect(_controller, nullptr, this, nullptr);
    // The body goes before the controller: a scroll view that lost its controller would take its own at
    // offset 0 and lay its content out again (building rows) in a screen that is being torn down.
    delete _overlay;
}

bool ScrollScaffold::laidOut() const
{
    const ScrollPosition* position = _controller->position();
    return position && position->hasPixels() && position->hasContentDimensions();
}

bool ScrollScaffold::atTop() const
{
    return laidOut() && _controller->position()->pixels() <= _controller->position()->minScrollExtent() + kTopSlack;
}

void ScrollScaffold::scrollToTop()
{
    if (laidOut())
        _controller->animateTo(_controller->position()->minScrollExtent(), std::chrono::milliseconds(300),
                               QEasingCurve::OutCubic);
}

void ScrollScaffold::jumpToTop()
{
    if (laidOut())
        _controller->jumpTo(_controller->position()->minScrollExtent());
}

SkinGlyphButton* ScrollScaffold::scrollToTopButton() const
{
    return _fab->isVisible() ? _button : nullptr;
}

void ScrollScaffold::onScroll()
{
    const bool show =
        laidOut() && _controller->position()->pixels() - _controller->position()->minScrollExtent() > kShowBelow;
    if (show != _show) {
        _show = show;
        applyShown();
    }
    const bool at = atTop();
    const bool arrived = at && !_wasAtTop;
    _wasAtTop = at;
    if (arrived && _onReachedTop)
        _onReachedTop();
}

void ScrollScaffold::applyShown()
{
    ++_rebuilds;
    _button->setOnTap(_show ? SkinGlyphButton::Action([this] { scrollToTop(); }) : SkinGlyphButton::Action());
    // While hidden the corner belongs to the body: the pointer and the wheel pass through.
    _fab->setAttribute(Qt::WA_TransparentForMouseEvents, !_show);
    if (_show)
        _button->show();
    _fabAnimation->stop();
    _fabAnimation->setStartValue(_fabScale->scaleX());
    _fabAnimation->setEndValue(_show ? 1.0 : 0.0);
    _fabAnimation->start();
}

void ScrollScaffold::relabelButton(Language language)
{
    ++_rebuilds;
    _button->setLabel(WidgetTexts::scrollToTop(language));
}

void ScrollScaffold::setHideScrollToTop(bool hide)
{
    if (hide == _hideScrollToTop)
        return;
    _hideScrollToTop = hide;
    placeButton();
}

void ScrollScaffold::placeButton()
{
    _overlay->setGeometry(rect());
    const bool placed = !_hideScrollToTop && ContentAreaScope::isDesktopOf(this);
    if (!placed) {
        _fab->hide();
        return;
    }
    const QSize size = _button->sizeHint();
    _fab->setGeometry(width() - kFabMargin - size.width(), height() - kFabMargin - size.height(), size.width(),
                      size.height());
    _button->setGeometry(_fab->rect());
    _fab->raise();
    _fab->show();
}

bool ScrollScaffold::event(QEvent* event)
{
    // The check also runs a frame after each change of the screen, for a top reached without scrolling.
    if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)
        QMetaObject::invokeMethod(this, &ScrollScaffold::onScroll, Qt::QueuedConnection);
    return QWidget::event(event);
}

void ScrollScaffold::keyPressEvent(QKeyEvent* event)
{
    // As in a browser, the keys that scroll move the body while the focus is on the header (its Back, a
    // search field that leaves them), not only once the body is clicked or tabbed into. From inside the body
    // the view has had them already.
    ScrollView* view = bodyView();
    const QWidget* focus = window()->focusWidget();
    if (!_forwardingKey && view && view->isVisible() && scrollsBody(*view, *event) &&
        !(focus && (focus == view || view->isAncestorOf(focus)))) {
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                       event->count());
        const QScopedValueRollback forwarding(_forwardingKey, true);
        QCoreApplication::sendEvent(view, &copy);
        event->setAccepted(copy.isAccepted());
        return;
    }
    QWidget::keyPressEvent(event);
}

ScrollView* ScrollScaffold::bodyView() const
{
    ScrollView* attached = _controller->view();
    if (attached && attached->isVisible())
        return attached;
    // A body that shows its list in a view of its own, made after the one its loading state showed in.
    const QList<ScrollView*> views = findChildren<ScrollView*>();
    const auto outermost = std::find_if(views.begin(), views.end(), [](const ScrollView* view) {
        return view->isVisible() && view->axis() == Qt::Vertical && !ScrollView::nearest(view->parentWidget());
    });
    return outermost == views.end() ? nullptr : *outermost;
}

void ScrollScaffold::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeButton();
}

void ScrollScaffold::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), ThemeScope::of(this).colorScheme.surface);
}

} // namespace qb
