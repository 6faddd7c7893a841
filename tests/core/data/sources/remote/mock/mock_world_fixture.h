#pragma once

#include "core/data/sources/remote/mock/mock_world.h"
#include "support/fake_time.h"
#include "support/qt_printers.h"

#include <QStringList>
#include <chrono>
#include <gtest/gtest.h>

namespace qb {

inline constexpr MockScenario kAllScenarios[] = {MockScenario::lived, MockScenario::newcomer, MockScenario::quiet,
                                                 MockScenario::resolving, MockScenario::moderated};

// Worlds on a clock that moves only when a test says so.
class MockWorldTest : public ::testing::Test {
protected:
    MockWorld world(MockScenario scenario = MockScenario::lived) const { return MockWorld(scenario, time); }

    Timestamp now() const { return time.now().toLocal(); }
    Timestamp ago(std::chrono::microseconds span) const { return now().plusMicros(-span.count()); }
    // Jumps the clock; the world has no timers, so nothing runs in between.
    void pass(std::chrono::microseconds span) { time.setNow(time.now().plusMicros(span.count())); }

    static QStringList idsOf(const auto& items)
    {
        QStringList ids;
        for (const auto& item : items)
            ids.append(item.id);
        return ids;
    }

    template <class T> static const T& byId(const QList<T>& items, QStringView id)
    {
        const auto found = std::find_if(items.cbegin(), items.cend(), [&](const T& item) { return item.id == id; });
        if (found == items.cend())
            throw std::out_of_range("no item " + id.toString().toStdString());
        return *found;
    }

    static QString scenarioName(MockScenario scenario) { return toName(scenario); }

    FakeTime time;
};

} // namespace qb
