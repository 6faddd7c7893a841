#pragma once

#include <QHashFunctions>
#include <QString>
#include <QUrl>
#include <optional>

namespace qb {

// The token of an invite, read from a link: "quillbay://invite/<token>", "quillbay://i/<token>" or any
// http(s) link with "/invite/<token>" or "/i/<token>" in its path. A token is 1 to 64 ASCII letters,
// digits or hyphens.
struct InviteLink {
    QString token;

    // The host (quillbay links only) and the path segments, percent-decoded: the segment after the first
    // one that is exactly "i" or "invite" must be a token. Query and fragment play no part.
    static std::optional<InviteLink> parse(const QUrl& uri);
    // Pasted text: trimmed, then read as a URI reference.
    static std::optional<InviteLink> parseText(const QString& text);

    // "InviteLink(<token>)"
    QString toString() const;

    bool operator==(const InviteLink&) const = default;
};

inline size_t qHash(const InviteLink& link, size_t seed = 0)
{
    return qHash(link.token, seed);
}

} // namespace qb
