#pragma once

#include <QImage>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <stop_token>

class QObject;

namespace qb {

// Asks the image loader for `url` at `side` and `dpr` on behalf of `owner`. An image the loader already
// holds goes to `arrived` at once (the answer is then true); otherwise it goes there once decoded,
// only while `owner` still exists, and a failure calls nothing. The load stops when `owner` is destroyed.
// A token whose stop is requested when `owner` is destroyed: work done for a view ends with the view.
std::stop_token stopsWith(QObject* owner);

bool requestImage(QObject* owner, const QUrl& url, int side, qreal dpr, std::function<void(const QImage&)> arrived);

// The owner of a view's one image request at a time: a row shown again for another item asks anew, and
// the request before ends (its answer never arrives, its load stops once nobody else waits).
class ImageRequestOwner {
public:
    explicit ImageRequestOwner(QObject* view) : _view(view) {}
    // A new owner for the next request; the previous one goes.
    QObject* renew();
    // The request under way goes, and none follows it.
    void end();

private:
    QObject* _view;
    QPointer<QObject> _current;
};

} // namespace qb
