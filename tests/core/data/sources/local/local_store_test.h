#pragma once

#include "core/data/sources/local/cache_database.h"
#include "support/fake_time.h"
#include "support/log_capture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace qb {

// A database file in a fresh temporary folder ("docs" does not exist yet), with virtual time from
// 2026-01-01T12:00:00Z and every log line recorded.
class LocalStoreTest : public ::testing::Test {
protected:
    static constexpr qint64 startSeconds = 1'767'268'800;

    QString path() const { return dir.filePath(QStringLiteral("docs/network_cache.sqlite")); }
    std::shared_ptr<CacheDatabase> open() const { return std::make_shared<CacheDatabase>(path()); }

    QTemporaryDir dir;
    FakeTime time;
    LogCapture log;
};

} // namespace qb
