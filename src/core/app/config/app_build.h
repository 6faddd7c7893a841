#pragma once

#include "core/data/models/timestamp.h"

#include <QString>
#include <optional>

namespace qb {

// What the build says about itself: the commit and build time fixed when it was configured, the
// version and build number of the project.
struct AppBuild {
    QString commit = {};      // 40 hex digits
    QString builtAt = {};     // ISO-8601 UTC to the second: "2026-01-01T12:00:00Z"
    QString version = {};     // "1.4.0"
    QString buildNumber = {}; // "12"

    static const AppBuild& current();

    // The first 7 characters of the commit.
    QString shortCommit() const;
    // The build time in local time; none when the text does not parse.
    std::optional<Timestamp> builtAtLocal() const;
    // "1.4.0 (12)"
    QString appVersion() const;
    // "quillbay/1.4.0/windows": the back end reads the platform part as the client kind.
    QString userAgent() const;
};

} // namespace qb
