#pragma once

#include "core/data/sources/remote/mock/mock_origin.h"

#include <QString>

namespace qb {

// The web origins a mock world writes into the links it hands out. The product site defaults to the
// mock origin, so an invite link made in the mock never names a real site.
struct MockWorldHosts {
    QString web = mockOrigin();                             // invite links: "<web>/i/mock-<invite id>"
    QString lastfm = QStringLiteral("https://www.last.fm"); // the authorisation page and track pages

    bool operator==(const MockWorldHosts&) const = default;
};

} // namespace qb
