#include "desktop_kit/keyboard_focus.h"

#include "desktop_kit/focus_kept_in_page.h"
#include "toolkit/last_input.h"

#include <QApplication>
#include <QSet>
#include <QWidget>

namespace qb {

namespace {

// Kept past the end of the program: a widget may go after static objects have.
QSet<KeyboardFocus*>& watchers()
{
    static auto* all = new QSet<KeyboardFocus*>;
    return *all;
}

} // namespace

KeyboardFocus::KeyboardFocus(QWidget* watched, std::function<void()> changed)
    : QObject(watched), _changed(std::move(changed))
{
    // A key after a click, or a click after a key, changes the answer where the focus already is. A focus whose
    // holder goes is kept in its page from the same time.
    [[maybe_unused]] static const bool following = [] {
        FocusKeptInPage::watch();
        LastInput::onTurn(qApp, [](QWidget* window) {
            for (KeyboardFocus* each : watchers()) {
                if (static_cast<QWidget*>(each->parent())->window() == window)
                    each->refresh();
            }
        });
        return true;
    }();
    watchers().insert(this);
    watched->installEventFilter(this);
    _visible = shownOn(watched);
}

KeyboardFocus::~KeyboardFocus()
{
    watchers().remove(this);
}

bool KeyboardFocus::shownOn(const QWidget* widget)
{
    return widget && widget->hasFocus() && LastInput::byKey(widget);
}

bool KeyboardFocus::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Hide:
    case QEvent::Show:
        refresh();
        break;
    default:
        break;
    }
    return false;
}

void KeyboardFocus::refresh()
{
    const bool visible = shownOn(static_cast<QWidget*>(parent()));
    if (visible == _visible)
        return;
    _visible = visible;
    _changed();
}

} // namespace qb
