#pragma once

#include "support/memory_preferences.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>
#include <memory>

namespace qb::testing {

// Preferences in memory; controllers made in a test body are deleted (deleteLater) when it ends.
class SettingsTest : public ::testing::Test {
protected:
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    static std::shared_ptr<MemoryPreferences> preferences(QVariantMap values = {})
    {
        return std::make_shared<MemoryPreferences>(std::move(values));
    }
};

} // namespace qb::testing
