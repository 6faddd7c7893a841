#pragma once

#include "core/di/dependencies.h"
#include "core/di/dependency_inherited.h"
#include "platform/preferences_store.h"
#include "support/platform/fake_display_features.h"

#include <QCoreApplication>
#include <QMarginsF>
#include <QMouseEvent>
#include <QRect>
#include <QVariantMap>
#include <memory>
#include <ostream>

// Geometry shown as numbers when a comparison fails.
inline void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << "QRect(" << rect.x() << ", " << rect.y() << ", " << rect.width() << ", " << rect.height() << ')';
}
inline void PrintTo(const QRectF& rect, std::ostream* out)
{
    *out << "QRectF(" << rect.x() << ", " << rect.y() << ", " << rect.width() << ", " << rect.height() << ')';
}
inline void PrintTo(const QMarginsF& margins, std::ostream* out)
{
    *out << "QMarginsF(" << margins.left() << ", " << margins.top() << ", " << margins.right() << ", "
         << margins.bottom() << ')';
}

namespace qb {

// Preferences in memory that count the writes and removals reaching them.
class CountingPreferences final : public PreferencesStore {
public:
    QVariantMap values;
    int writes = 0;
    int removals = 0;

    [[nodiscard]] QCoro::Task<> remove(QString key) override
    {
        ++removals;
        values.remove(key);
        co_return;
    }

protected:
    std::optional<QVariant> read(const QString& key) const override
    {
        const auto it = values.constFind(key);
        return it == values.cend() ? std::nullopt : std::optional(*it);
    }
    [[nodiscard]] QCoro::Task<> write(QString key, QVariant value) override
    {
        ++writes;
        values.insert(key, value);
        co_return;
    }
};

// The pointer on a divider strip: pressed at its centre, then moved `dx` from where it went down, however
// the strip moves meanwhile.
class EdgePointer {
public:
    void send(QWidget* strip, QEvent::Type type, qreal dx = 0)
    {
        if (type == QEvent::MouseButtonPress)
            _pressAt = strip->mapToGlobal(QPointF(strip->width() / 2.0, 100));
        const QPointF global = _pressAt + QPointF(dx, 0);
        const bool held = type == QEvent::MouseButtonPress || type == QEvent::MouseMove;
        QMouseEvent event(type, strip->mapFromGlobal(global), global,
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          held ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(strip, &event);
    }
    void doubleClick(QWidget* strip)
    {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease})
            send(strip, type);
    }

private:
    QPointF _pressAt;
};

// The container the layouts read their preferences from, over counting preferences, and the display's
// features as a test scripts them.
struct LayoutServices {
    LayoutServices() { dependencies->localStorage.set(preferences); }

    // Publishes the container on `host`.
    void publishOn(QWidget* host) { new DependencyInherited(host, dependencies); }

    std::shared_ptr<CountingPreferences> preferences = std::make_shared<CountingPreferences>();
    std::shared_ptr<Dependencies> dependencies = std::make_shared<Dependencies>();
    FakeDisplayFeatures display;
    ServiceOverride<DisplayFeatures> displayOverride{display};
};

} // namespace qb
