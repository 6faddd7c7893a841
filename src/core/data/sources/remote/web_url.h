#pragma once

#include "core/utils/web_address.h"

#include <QString>
#include <optional>

namespace qb {

// The text as a web URL, or nothing.
std::optional<QUrl> webUrl(const QString& text);
// The text as a web URL; otherwise UnsafeUrlException.
QUrl requireWebUrl(const QString& text);

// Where bytes may be uploaded: https, or plain http only on a loopback host (the mock and tests).
bool isSecureUploadTarget(const QUrl& url);

} // namespace qb
