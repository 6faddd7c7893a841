#pragma once

#include "core/data/models/media.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace qb {

// The streaming platforms' web addresses of catalog entries, and which platform a pasted text is on.
class MockLinks {
public:
    // The platform's address of a catalog entry, ending in "mock-" and the id; none where the platform
    // has no page of that kind (albums on YouTube Music).
    static std::optional<QString> url(QStringView platformId, MediaKind kind, QStringView id);

    // The first platform whose host the text contains (plain, case-sensitive tests in a fixed order).
    static std::optional<QString> detectPlatform(QStringView text);
};

} // namespace qb
