#pragma once

#include <QString>
#include <QUrl>

namespace qb {

// A URL as messages and logs show it: without user info, query and fragment, which can carry
// credentials (presigned uploads, sign-in callbacks).
QString urlWithoutCredentials(const QUrl& url);

} // namespace qb
