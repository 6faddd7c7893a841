#include "core/widgets/music_card/media_open_gesture.h"

#include "core/utils/async/sleeper.h"
#include "core/utils/async/spawn_detached.h"
#include "core/widgets/music_card/media_open.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QVBoxLayout>

namespace qb {

MediaOpenGesture::MediaOpenGesture(Media media, QWidget* child, QWidget* parent)
    : QWidget(parent), _media(std::move(media)), _child(child)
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
    open();
    return true;
}

void MediaOpenGesture::enterEvent(QEnterEvent*)
{
    if (_options.onHover)
        _options.onHover(true);
}

void MediaOpenGesture::leaveEvent(QEvent*)
{
    if (_options.onHover)
        _options.onHover(false);
}

void MediaOpenGesture::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    // The release that ends a double click is not a click of its own.
    if (std::exchange(_doubled, false))
        return;
    spawnDetached(_openAfterInterval(this, ++_clicks), QStringLiteral("open media after a click"));
}

void MediaOpenGesture::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    ++_clicks;
    _doubled = true;
    choose();
}

void MediaOpenGesture::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        open();
        return;
    }
    QWidget::keyPressEvent(event);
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
