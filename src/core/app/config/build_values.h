#pragma once

namespace qb::BuildValues {

// Fixed by CMake when the build is configured (build_values.cpp.in); the settings are the build's
// defaults, empty unless the build was configured with them.
extern const char* const commit;  // 40 hex digits of the source revision
extern const char* const builtAt; // "2026-01-01T12:00:00Z"
extern const char* const version;
extern const char* const buildNumber;

extern const char* const apiOrigin;
extern const char* const identityApiKey;
extern const char* const webHost;
extern const char* const supportEmail;
extern const char* const identityEndpoint;
extern const char* const tokenEndpoint;

} // namespace qb::BuildValues
