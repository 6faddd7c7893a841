#pragma once

#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/theme_scope.h"
#include "desktop_kit/kit_theme_scope.h"
#include "desktop_kit/toaster.h"
#include "support/ui/test_host.h"
#include "toolkit/overlay_host.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <gtest/gtest.h>

namespace qb {

// The test host with what the frame adds for overlays: the kit theme and the toaster; input goes in
// through the window, as the platform delivers it.
class SheetsTest : public ::testing::Test {
protected:
    SheetsTest()
    {
        page = host.place(new QWidget);
        // Nothing here looks at frames: painting every animation frame (a blurred dialog shadow takes tens of
        // milliseconds in a sanitizer build) only costs time; a test that looks grabs the host itself.
        host.setUpdatesEnabled(false);
    }
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void speak(QLocale::Language language)
    {
        host.localizations().setLocalizations(lookupAppLocalizations(QLocale(language)));
    }

    void mouse(QEvent::Type type, QWidget* target, QPoint at = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint local = at.isNull() ? target->rect().center() : at;
        const QPoint inWindow = target->mapTo(&host, local);
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(inWindow), QPointF(host.mapToGlobal(inWindow)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(host.windowHandle(), &event);
    }
    void click(QWidget* target, QPoint at = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonPress, target, at, button);
        mouse(QEvent::MouseButtonRelease, target, at, button);
    }
    static void key(QWidget* target, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &release);
    }
    QWidget* topEntry() const
    {
        const auto entries = host.overlays().entries();
        return entries.isEmpty() ? nullptr : entries.last();
    }

    TestHost host;
    QWidget* page = nullptr;
};

} // namespace qb
