/*
 * Sets up a themed, shown window for a test and turns the test's calls into Qt input. Placed
 * widgets become children of the window and are laid out before the call returns, so geometry can
 * be read straight away. Presses and releases go through WindowInput, enter, leave and key events
 * are sent directly to the target, and rest moves the real cursor. Probing grabs one pixel of the
 * window as painted.
 */
#include "kit_host.h"

#include "core/app/theme/app_fonts.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/kit_theme_bridge.h"
#include "desktop_kit/toaster.h"
#include "desktop_kit/tooltip_group.h"
#include "toolkit/overlay_host.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QKeyEvent>

namespace qb {

namespace {

constexpr QPoint kOutsideEveryWindow(-1000, -1000);

} // namespace

KitHost::KitHost(Brightness brightness, QSize size)
{
    // A function-local static, so the fonts are registered once per process, however many hosts
    // are built.
    static const bool fonts = AppFonts::registerAll();
    Q_UNUSED(fonts);
    // Must come before the palette below, because theme() reads through this scope.
    _scope = new KitThemeScope(this, kitTheme(brightness));
    _overlay = new OverlayHost(this);
    _toaster = new Toaster(this);
    _tooltips = new TooltipGroup(this);
    QPalette palette;
    palette.setColor(QPalette::Window, theme().colors.background);
    setPalette(palette);
    setAutoFillBackground(true);
    resize(size);
    show();
    QApplication::setActiveWindow(this);
}

KitHost::~KitHost()
{
    // Left to QWidget's destructor, the children would outlive _time and _input, which are
    // destroyed first. Looking up the first child again on each pass copes with a deletion that
    // takes siblings along.
    while (auto* child = findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
    // A pointer left resting where the next test's window opens would hover whatever appears under it.
    QCursor::setPos(kOutsideEveryWindow);
}

std::shared_ptr<const KitTheme> KitHost::kitTheme(Brightness brightness)
{
    return std::make_shared<const KitTheme>(KitThemeBridge::derive(*AppTheme::of(brightness, {})));
}

void KitHost::placeWidget(QWidget* widget, QPoint at, QSize size)
{
    widget->setParent(this);
    // setParent hides a widget, so it has to be shown again.
    widget->show();
    widget->ensurePolished();
    QSize s = size.isValid() ? size : widget->sizeHint();
    // For a widget whose height depends on its width, the hint's width is kept and the height
    // worked out from it. An explicit size is used as given.
    if (!size.isValid() && widget->hasHeightForWidth())
        s.setHeight(widget->heightForWidth(s.width()));
    widget->setGeometry(QRect(at, s));
    // Delivers pending layout requests now rather than at the next turn of the event loop.
    QCoreApplication::sendPostedEvents();
}

void KitHost::press(QWidget* target, QPoint at)
{
    _input.press(_input.pointOf(target, at));
}

void KitHost::release(QWidget* target, QPoint at)
{
    _input.release(_input.pointOf(target, at));
}

void KitHost::click(QWidget* target, QPoint at)
{
    press(target, at);
    release(target, at);
}

void KitHost::rest(QWidget* target)
{
    // From outside every window, so the window hears the pointer come in whatever a test before left.
    QCursor::setPos(kOutsideEveryWindow);
    // Lets the platform report the pointer outside before it moves back in; otherwise the two
    // moves could merge into one.
    QCoreApplication::processEvents();
    QCursor::setPos(target->mapToGlobal(target->rect().center()));
    QCoreApplication::processEvents();
}

void KitHost::enter(QWidget* target)
{
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(target, &event);
}

void KitHost::leave(QWidget* target)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(target, &event);
}

void KitHost::key(QWidget* target, int key)
{
    // Goes to the target whether or not it has focus.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

QColor KitHost::probe(QWidget* widget, QPoint at)
{
    // The widget must be inside this window for mapTo to work. Grabbing the window rather than the
    // widget includes what lies behind and over it.
    const QPoint inWindow = widget->mapTo(this, at);
    return grab(QRect(inWindow, QSize(1, 1))).toImage().pixelColor(0, 0);
}

::testing::AssertionResult colorsNear(const QColor& actual, const QColor& expected, int tolerance)
{
    // The worst channel decides, alpha included: with a tolerance of 1, a red that is off by 2
    // fails even if the rest match.
    const int worst =
        std::max({std::abs(actual.red() - expected.red()), std::abs(actual.green() - expected.green()),
                  std::abs(actual.blue() - expected.blue()), std::abs(actual.alpha() - expected.alpha())});
    if (worst <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.name(QColor::HexArgb).toStdString() << " is not "
                                         << expected.name(QColor::HexArgb).toStdString();
}

} // namespace qb
