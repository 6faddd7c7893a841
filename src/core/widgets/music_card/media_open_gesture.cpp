/*
 * Wraps a child widget into one button that opens a media item or shows the platform sheet. Mouse,
 * keyboard and accessibility input meet in pressed, open and choose; a pointer press alone waits
 * for the double-click interval first. The counter _clicks ties these paths together: a waiting
 * click remembers its number and opens only if the counter still matches, so a later click, a
 * double click or new media cancels it by raising the counter.
 */
#include "core/widgets/music_card/media_open_gesture.h"

#include "core/app/theme/app_shapes.h"
#include "core/data/models/language_text.h"
#include "core/utils/async/sleeper.h"
#include "core/utils/async/spawn_detached.h"
#include "core/widgets/music_card/media_open.h"
#include "core/widgets/music_card/media_sizes.h"
#include "core/widgets/widget_texts.h"
#include "desktop_kit/focus_ring.h"
#include "toolkit/menu_key.h"

#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QVBoxLayout>

namespace qb {

namespace {

// A button named by its semantic label whose press opens the media and whose menu action shows the
// "Open in" sheet.
class AccessibleMediaOpenGesture final : public QAccessibleWidget {
public:
    explicit AccessibleMediaOpenGesture(MediaOpenGesture* gesture) : QAccessibleWidget(gesture, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override
    {
        QString own = QAccessibleWidget::text(kind);
        // A name set on the widget itself wins; the semantic label fills in only when that name is
        // empty.
        if (kind != QAccessible::Name || !own.isEmpty())
            return own;
        return gesture()->semanticLabel().value_or(QString());
    }
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // Both actions are offered only while the widget is enabled, and come before the inherited
        // ones.
        if (widget()->isEnabled())
            names = QStringList{pressAction(), showMenuAction()} + names;
        return names;
    }
    QString localizedActionName(const QString& name) const override
    {
        if (name == showMenuAction())
            return WidgetTexts::openIn(languageOf(widget()->locale()));
        return QAccessibleWidget::localizedActionName(name);
    }
    void doAction(const QString& name) override
    {
        // Checked again here, because the widget may have been disabled since the client read the
        // action names.
        if (!widget()->isEnabled())
            return;
        if (name == pressAction())
            gesture()->accessiblePress();
        else if (name == showMenuAction())
            gesture()->choose();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    MediaOpenGesture* gesture() const { return static_cast<MediaOpenGesture*>(widget()); }
};

QAccessibleInterface* accessibleFactory(const QString& className, QObject* object)
{
    // Qt asks installed factories about objects of other classes too; nullptr leaves those to
    // another factory or to Qt's default.
    if (className != QLatin1String(MediaOpenGesture::staticMetaObject.className()))
        return nullptr;
    auto* gesture = qobject_cast<MediaOpenGesture*>(object);
    return gesture ? new AccessibleMediaOpenGesture(gesture) : nullptr;
}

} // namespace

MediaOpenGesture::MediaOpenGesture(Media media, QWidget* child, QWidget* parent)
    : QWidget(parent), _media(std::move(media)), _child(child),
      _press(
          this, [this](PressCore::Trigger trigger) { pressed(trigger); }, [this] { hoverChanged(); },
          {.doubleClickPresses = false})
{
    // The static initialiser runs once per process, so many gestures still install a single
    // factory.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_child);
    // The child only shows; every press anywhere in the box is the gesture's.
    _child->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(child->sizePolicy());
    // The art fills the box, so the ring goes over it, in the art's corners.
    new FocusRing(this, AppShapes::of(albumArtRadius(AlbumArtSize::row)));
}

void MediaOpenGesture::setMedia(Media media)
{
    _media = std::move(media);
    // open reads _media when the wait ends, so without this a click made on the old media would
    // open the new one.
    ++_clicks;
}

void MediaOpenGesture::setOptions(Options options)
{
    _options = std::move(options);
}

void MediaOpenGesture::accessiblePress()
{
    _press.activate(PressCore::Trigger::accessible);
}

bool MediaOpenGesture::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress && isMenuKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        // A held key repeats, so only its first press shows the sheet. Repeats are still consumed,
        // as is the key on a disabled widget.
        if (!static_cast<QKeyEvent*>(event)->isAutoRepeat() && isEnabled())
            choose();
        return true;
    }
    return _press.handle(event) || QWidget::event(event);
}

void MediaOpenGesture::pressed(PressCore::Trigger trigger)
{
    // A first click raises _clicks from 0 to 1 and waits with 1. If a double click follows, choose
    // raises it to 2, and the wait ends without opening since 1 is not 2. Keyboard and
    // accessibility triggers cannot become a double click, so they open at once.
    if (trigger == PressCore::Trigger::pointer)
        spawnDetached(_openAfterInterval(this, ++_clicks), QStringLiteral("open media after a click"));
    else
        open();
}

void MediaOpenGesture::hoverChanged()
{
    // The exchange stores the new state and yields the old one, so the callback hears of changes
    // only and not of repeated reports.
    if (_press.isHovered() == std::exchange(_hovered, _press.isHovered()))
        return;
    if (_options.onHover)
        _options.onHover(_hovered);
}

// The double click's second press is not a press of the core, so its release opens nothing.
void MediaOpenGesture::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    choose();
}

QCoro::Task<> MediaOpenGesture::_openAfterInterval(QPointer<MediaOpenGesture> self, int generation)
{
    // The coroutine is static and holds a QPointer because the widget can be destroyed during the
    // sleep; the pointer is tested before any member is read.
    const auto interval = std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    co_await Sleeper::current().sleep(interval);
    if (!self || generation != self->_clicks)
        co_return;
    self->open();
}

void MediaOpenGesture::open()
{
    // The media and the callback are passed by value, so a later setMedia or setOptions does not
    // affect an opening already under way.
    spawnDetached(openMediaInPlatform(this, _media, _options.onOpened), QStringLiteral("open media"));
}

void MediaOpenGesture::choose()
{
    // A single click still waiting would open the media over the sheet.
    ++_clicks;
    spawnDetached(chooseMediaPlatform(this, _media, _options.onOpened), QStringLiteral("choose a platform"));
}

} // namespace qb
