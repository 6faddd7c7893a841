#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace qb {

// Links from the back end that are later opened outside the app (a sign-in page, a media link) are
// http or https with a host; anything else (file:, javascript:, custom schemes) is never opened.
bool isWebUrl(const QUrl& url);
// The text as a web URL, or nothing.
std::optional<QUrl> webUrl(const QString& text);
// The text as a web URL; otherwise UnsafeUrlException.
QUrl requireWebUrl(const QString& text);

// Where bytes may be uploaded: https, or plain http only on a loopback host (the mock and tests).
bool isSecureUploadTarget(const QUrl& url);

} // namespace qb
