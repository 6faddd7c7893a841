#include "core/widgets/music_card/media_open_gesture.h"

#include "core/utils/async/sleeper.h"
#include "core/utils/async/spawn_detached.h"
#include "core/widgets/music_card/media_open.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QVBoxLayout>

namespace qb {

MediaOpenGesture::MediaOpenGesture(Media media, QWidget* child, QWidget* parent)
    : QWidget(parent), _media(std::move(media)), _child(child),
      _press(
          this, [this](PressCore::Trigger trigger) { pressed(trigger); }, [this] { hoverChanged(); },
          {.doubleClickPresses = false})
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_child);
    // The child only shows; every press anywhere in the box is the gesture's.
    _child->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(child->sizePolicy());
}

void MediaOpenGesture::setOptions(Options options)
{
    _options = std::move(options);
}

bool MediaOpenGesture::accessiblePress()
{
    _press.activate(PressCore::Trigger::accessible);
    return true;
}

bool MediaOpenGesture::event(QEvent* event)
{
    return _press.handle(event) || QWidget::event(event);
}

void MediaOpenGesture::pressed(PressCore::Trigger trigger)
{
    if (trigger == PressCore::Trigger::pointer)
        spawnDetached(_openAfterInterval(this, ++_clicks), QStringLiteral("open media after a click"));
    else
        open();
}

void MediaOpenGesture::hoverChanged()
{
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
    ++_clicks;
    choose();
}

QCoro::Task<> MediaOpenGesture::_openAfterInterval(QPointer<MediaOpenGesture> self, int generation)
{
    const auto interval = std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    co_await Sleeper::current().sleep(interval);
    if (!self || generation != self->_clicks)
        co_return;
    self->open();
}

void MediaOpenGesture::open()
{
    spawnDetached(openMediaInPlatform(this, _media, _options.onOpened), QStringLiteral("open media"));
}

void MediaOpenGesture::choose()
{
    spawnDetached(chooseMediaPlatform(this, _media, _options.onOpened), QStringLiteral("choose a platform"));
}

} // namespace qb
