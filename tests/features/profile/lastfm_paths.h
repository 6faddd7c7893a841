#pragma once

#include <QString>

namespace qb::LastfmPaths {

// The Last.fm routes as the mock back end receives them.
inline const QString start = QStringLiteral("/api/lastfm/v1/auth/start");
inline const QString complete = QStringLiteral("/api/lastfm/v1/auth/complete");
inline const QString connection = QStringLiteral("/api/lastfm/v1/connection");

} // namespace qb::LastfmPaths
