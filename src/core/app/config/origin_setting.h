#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace qb {

// "localhost", 127.0.0.0/8 or ::1.
bool isLoopbackHost(const QString& host);

// The origin a setting names: "https://host[:port]", or "http://…" for a loopback host only; no user
// info, path, query or fragment. With `bareHost` a value without a scheme is taken as an https host.
// None for anything else.
std::optional<QUrl> parseOrigin(const QString& value, bool bareHost = false);

} // namespace qb
