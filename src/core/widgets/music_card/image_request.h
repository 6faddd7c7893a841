#pragma once

#include <QImage>
#include <QUrl>
#include <functional>

class QObject;

namespace qb {

// Asks the image loader for `url` at `side` and `dpr` on behalf of `owner`. An image the loader already
// holds goes to `arrived` at once (the answer is then true); otherwise it goes there once decoded,
// only while `owner` still exists, and a failure calls nothing. The load stops when `owner` is destroyed.
bool requestImage(QObject* owner, const QUrl& url, int side, qreal dpr, std::function<void(const QImage&)> arrived);

} // namespace qb
