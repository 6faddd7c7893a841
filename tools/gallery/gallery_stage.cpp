/*
 * Dresses panels in the kit theme and puts controls into pointer and focus states with made-up
 * events. The events go through sendEvent, which delivers them before it returns and takes no
 * ownership, so they can live on the stack. The real cursor is not moved.
 */
#include "gallery_stage.h"

#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/kit_theme_bridge.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_theme_scope.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QWidget>

namespace qb {

void GalleryStage::kitScope(QWidget* panel, const AppTheme& theme)
{
    new KitThemeScope(panel, std::make_shared<const KitTheme>(KitThemeBridge::derive(theme)));
}

void GalleryStage::theme(QWidget* panel, Brightness brightness, AppDensity density)
{
    // Must come first: the colours below are read back from the scope this creates.
    kitScope(panel, *AppTheme::of(brightness, visualDensityOf(density)));
    new AppDensityScope(panel, density);
    const KitColors& colors = KitThemeScope::maybeOf(panel)->colors;
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colors.background);
    palette.setColor(QPalette::WindowText, colors.foreground);
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
}

KitText* GalleryStage::caption(const QString& text)
{
    // The style is a function of the kit theme, so the colour is not fixed when the caption is
    // made.
    return new KitText(text, [](const KitTheme& theme) {
        TextStyle style = theme.typography.sans.xs;
        style.color = theme.colors.mutedForeground;
        return style;
    });
}

KitText* GalleryStage::heading(const QString& text)
{
    return new KitText(text, [](const KitTheme& theme) { return theme.typography.sans.md; });
}

void GalleryStage::hover(QWidget* widget)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QEnterEvent enter(at, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &enter);
}

void GalleryStage::mouse(QWidget* to, QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
{
    // In Qt a move names no button of its own; a drag shows only in `buttons`. Other types are
    // reported as the left button.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, at, to->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(to, &event);
}

void GalleryStage::secondaryClick(QWidget* to, QPointF at)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // `held` is the state after the event: the right button on the press, nothing on the
        // release.
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton;
        QMouseEvent event(type, at, at, to->mapToGlobal(at), Qt::RightButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(to, &event);
    }
}

void GalleryStage::press(QWidget* widget)
{
    // Enters first, as a real pointer would. No release follows, so the widget stays pressed.
    hover(widget);
    mouse(widget, QEvent::MouseButtonPress, QPointF(widget->width() / 2.0, widget->height() / 2.0), Qt::LeftButton);
}

void GalleryStage::keyboardFocus(QWidget* widget)
{
    QFocusEvent event(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace qb
