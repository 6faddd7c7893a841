#pragma once

#include <QUrl>

namespace qb {

// The one check for addresses that come from data and leave the app (opened outside it or fetched as
// an image): http or https with a host; anything else (file:, data:, javascript:, custom schemes) never.
bool isWebUrl(const QUrl& url);

} // namespace qb
