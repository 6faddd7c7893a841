#include "toolkit/navigation/app_navigator_widget.h"

#include "core/utils/logging/log.h"
#include "platform/motion_settings.h"
#include "toolkit/focus_traversal.h"
#include "toolkit/last_input.h"
#include "toolkit/navigation/navigator_observer.h"
#include "toolkit/navigation/page_factory.h"
#include "toolkit/navigation/page_transition.h"
#include "toolkit/overlay_host.h"
#include "toolkit/timed_animation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedLayout>

namespace qb {
namespace {

QString labelOf(const QWidget* widget)
{
    const QString type = QString::fromLatin1(widget->metaObject()->className());
    return widget->objectName().isEmpty() ? type
                                          : type + QStringLiteral("(\"") + widget->objectName() + QStringLiteral("\")");
}

QString ownerChain(const QWidget* widget)
{
    QStringList chain;
    for (const QWidget* each = widget->parentWidget(); each; each = each->parentWidget())
        chain << labelOf(each);
    return chain.join(QStringLiteral(" ← "));
}

// What a page keeps for the focus while another lies over it: the control that opened that one, which
// gets the focus back when it goes; and, for a page just opened by a key from outside the navigator (a
// row of the master pane), that it takes the focus when shown.
class PageFocusNote : public QObject {
public:
    using QObject::QObject;

    static PageFocusNote* of(QWidget* page)
    {
        for (QObject* child : page->children()) {
            if (auto* note = dynamic_cast<PageFocusNote*>(child))
                return note;
        }
        return new PageFocusNote(page);
    }

    QPointer<QWidget> opener;
    bool takesFocus = false;
};

bool inOverlay(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (qobject_cast<const OverlayHost*>(widget))
            return true;
    }
    return false;
}

void warnWithoutNavigator(const QWidget* context)
{
    Log::warning(QStringLiteral("[AppNavigator] Pages change was requested, but given context doesnt have "
                                "`AppNavigator` instance.\n") +
                 labelOf(context) + u'\n' + ownerChain(context) + u'\n' +
                 QStringLiteral("If you need to push root page, consider using `Navigator` api"));
}

} // namespace

AppNavigatorWidget::AppNavigatorWidget(Config config, QWidget* parent)
    : QWidget(parent), _factory(config.factory), _observers(std::move(config.observers)),
      _transition(config.transition ? std::move(config.transition) : std::make_shared<ZoomPageTransition>()),
      _stack(new QStackedLayout(this)), _animation(new TimedAnimation(this))
{
    _stack->setContentsMargins(0, 0, 0, 0);
    _animation->setStartValue(0.0);
    _animation->setEndValue(1.0);
    connect(_animation, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(_animation, &QAbstractAnimation::finished, this, &AppNavigatorWidget::endTransition);
    _navigator = std::make_unique<PageListNavigator>(std::move(config.navigation));
    connect(_navigator.get(), &PageListNavigator::pagesChanged, this, &AppNavigatorWidget::rebuild);
    rebuild();
}

AppNavigatorWidget::~AppNavigatorWidget()
{
    // The pages own their widgets: give every borrowed one back before the layout would delete it.
    for (const auto& page : std::as_const(_shown) + _leaving) {
        if (QWidget* widget = page->widget(); widget && widget->parentWidget() == this) {
            widget->hide();
            widget->setParent(nullptr);
        }
    }
}

bool AppNavigatorWidget::requestBack()
{
    if (!isVisible() || _shown.isEmpty())
        return false;
    const PagePtr top = _shown.last();
    if (top->interceptBack())
        return true;
    if (!top->canPop() || _shown.size() < 2)
        return false;
    _navigator->removePage(top);
    return true;
}

AppNavigatorWidget* AppNavigatorWidget::maybeOf(const QWidget* from)
{
    for (const QWidget* each = from; each; each = each->parentWidget()) {
        if (auto* navigator = qobject_cast<AppNavigatorWidget*>(const_cast<QWidget*>(each)))
            return navigator;
    }
    return nullptr;
}

PagePtr AppNavigatorWidget::pageOf(const QWidget* from)
{
    for (const QWidget* each = from; each; each = each->parentWidget()) {
        const AppNavigatorWidget* navigator = maybeOf(each->parentWidget());
        if (!navigator)
            return nullptr;
        for (const PagePtr& page : *navigator->_navigator->pages()) {
            if (page->widget() == each)
                return page;
        }
    }
    return nullptr;
}

void AppNavigatorWidget::change(const QWidget* context, const std::function<Pages(Pages)>& fn)
{
    if (AppNavigatorWidget* navigator = maybeOf(context))
        navigator->navigator().change(fn);
    else
        warnWithoutNavigator(context);
}

void AppNavigatorWidget::pop(const QWidget* context)
{
    if (AppNavigatorWidget* navigator = maybeOf(context))
        navigator->navigator().pop();
    else
        warnWithoutNavigator(context);
}

bool AppNavigatorWidget::pushModal(const QWidget* context, QWidget* entry)
{
    AppNavigatorWidget* outermost = nullptr;
    for (AppNavigatorWidget* each = maybeOf(context); each; each = maybeOf(each->parentWidget()))
        outermost = each;
    OverlayHost* host = outermost ? OverlayHost::maybeOf(outermost) : nullptr;
    if (!host) {
        delete entry;
        return false;
    }
    host->insert(entry, OverlayHost::Fit::cover, OverlayHost::Modality::modal);
    return true;
}

void AppNavigatorWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Back) && requestBack())
        return;
    QWidget::keyPressEvent(event);
}

void AppNavigatorWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::BackButton && requestBack())
        return;
    QWidget::mousePressEvent(event);
}

void AppNavigatorWidget::paintEvent(QPaintEvent*)
{
    // A paused transition still shows its snapshots: the live page stays hidden until it ends.
    if (_animation->state() == QAbstractAnimation::Stopped)
        return;
    QPainter painter(this);
    // The snapshots shrink and fade: what shows about and through them is the theme's ground (the palette
    // the frame takes from it), not the window's stock one.
    painter.fillRect(rect(), palette().window());
    _transition->paint(painter, _from, _to, _animation->currentValue().toDouble(), _forward);
}

void AppNavigatorWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Snapshots of the old size would stretch; the pages themselves are already in place.
    if (_animation->state() != QAbstractAnimation::Stopped)
        _animation->setCurrentTime(_animation->duration());
}

void AppNavigatorWidget::rebuild()
{
    const Pages previous = _shown;
    const Pages& next = *_navigator->pages();
    QWidget* oldTop = _stack->currentWidget();

    for (const auto& page : next) {
        QWidget* widget = widgetFor(page, previous);
        if (widget && _stack->indexOf(widget) < 0)
            _stack->addWidget(widget);
    }
    QWidget* newTop = next.isEmpty() ? nullptr : next.last()->widget();
    if (oldTop && newTop && newTop != oldTop) {
        QWidget* focused = QApplication::focusWidget();
        // The old top hides, and Qt moves a focus it held on by itself: to the navigator itself while no page
        // shows (FocusRoot::setFocusGone), never out of it. The top that stands when the transition ends takes it.
        _focusLeft = (focused && oldTop->isAncestorOf(focused)) || (_focusLeft && focused == _parkedFocus);
        if (!previous.contains(next.last())) {
            // Opened over the old top: that page notes what opened it, the control a pointer or key worked.
            QWidget* worked = LastInput::pointerControl(oldTop);
            if (!worked || !oldTop->isAncestorOf(worked))
                worked = focused && oldTop->isAncestorOf(focused) ? focused : nullptr;
            PageFocusNote::of(oldTop)->opener = worked;
            PageFocusNote::of(newTop)->takesFocus =
                focused && !isAncestorOf(focused) && !inOverlay(focused) && LastInput::byKey(this);
        }
    }
    // A snapshot costs a paint of the whole page: taken only for a transition that will run, and before
    // the old top leaves the stack.
    const bool animates = oldTop && newTop && newTop != oldTop && isVisible() && _transition->duration().count() > 0 &&
                          !MotionSettings::current().disableAnimations();
    QPixmap from = animates ? oldTop->grab() : QPixmap();
    for (const auto& page : previous) {
        if (next.contains(page))
            continue;
        if (QWidget* widget = page->widget()) {
            _stack->removeWidget(widget);
            widget->hide();
        }
        _leaving << page;
    }
    _shown = next;
    if (newTop)
        _stack->setCurrentWidget(newTop);
    if (_focusLeft)
        _parkedFocus = QApplication::focusWidget();

    if (animates && !from.isNull()) {
        const bool forward = !previous.contains(next.last());
        startTransition(std::move(from), forward);
    } else if (_animation->state() != QAbstractAnimation::Running) {
        endTransition();
    }

    for (NavigatorObserver* observer : std::as_const(_observers))
        observer->didAdopt(next);
}

QWidget* AppNavigatorWidget::widgetFor(const PagePtr& page, const Pages& previous)
{
    if (page->widget())
        return page->widget();
    // A new page object under the key of a page that leaves keeps that page's widget and its state.
    for (const auto& old : previous) {
        if (old->key() == page->key() && old->widget() && !_navigator->pages()->contains(old)) {
            page->setWidget(old->takeWidget());
            return page->widget();
        }
    }
    if (!_factory)
        return nullptr;
    QWidget* widget = _factory->createWidget(*page);
    page->setWidget(widget);
    return widget;
}

void AppNavigatorWidget::startTransition(QPixmap from, bool forward)
{
    _animation->stop();
    _from = std::move(from);
    QWidget* top = _stack->currentWidget();
    top->setGeometry(rect());
    _to = top->grab();
    _forward = forward;
    // The snapshots stand in for the page while it moves, so the live page stays hidden under them, and
    // a focus Qt moved into it moves on once more.
    top->hide();
    if (_focusLeft)
        _parkedFocus = QApplication::focusWidget();
    _animation->setDuration(int(_transition->duration().count()));
    _animation->start();
}

void AppNavigatorWidget::endTransition()
{
    _from = QPixmap();
    _to = QPixmap();
    if (QWidget* top = _stack->currentWidget()) {
        top->show();
        // The page was hidden while its snapshot moved, so it could not take the focus; it gets it now,
        // unless the focus is somewhere outside the navigator.
        const QWidget* focused = QApplication::focusWidget();
        PageFocusNote* note = PageFocusNote::of(top);
        const bool opened = std::exchange(note->takesFocus, false);
        QWidget* opener = std::exchange(note->opener, nullptr);
        // Still where Qt put it as the old top hid, and not moved on by anyone since.
        const bool left = std::exchange(_focusLeft, false) && focused == _parkedFocus;
        // Back on a page, the focus goes to the control that opened the page that went, wherever Qt put it
        // meanwhile (the page's first stop, as the leaving one hid, or past the navigator).
        const bool here = left || !focused || focused == this || isAncestorOf(focused);
        if (here && opener && top->isAncestorOf(opener) && opener->isVisible() && opener->isEnabled())
            opener->setFocus(Qt::OtherFocusReason);
        // A focus on something out of sight is taken only by a navigator in sight: one being built, or of a
        // space behind another, would take it from a page that is itself moving (a crossing of the breakpoint).
        else if (opened || left || !focused || focused == this ||
                 (isAncestorOf(focused) && !top->isAncestorOf(focused)) || (!focused->isVisible() && isVisible())) {
            if (const QList<QWidget*> stops = FocusTraversal::stopsOf(top); !stops.isEmpty())
                stops.first()->setFocus(Qt::TabFocusReason);
        }
    }
    // The last holders of removed pages: their widgets are deleted now that nothing shows them.
    _leaving.clear();
    update();
}

} // namespace qb
