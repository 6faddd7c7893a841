#pragma once

#include <QString>

namespace qb {

// A newer release than the running one.
struct UpdateOffer {
    QString version;
    QString releaseNotes; // Markdown

    bool operator==(const UpdateOffer&) const = default;
};

} // namespace qb
