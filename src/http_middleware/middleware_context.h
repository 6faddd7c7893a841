#pragma once

#include "http_middleware/http_request.h"

#include <QVariantMap>
#include <functional>
#include <memory>

namespace qb {

// A claim released exactly once: by release(), or when its last holder goes.
class ContextLease {
public:
    explicit ContextLease(std::function<void()> onRelease) : _onRelease(std::move(onRelease)) {}
    ContextLease(const ContextLease&) = delete;
    ContextLease& operator=(const ContextLease&) = delete;
    ~ContextLease() { release(); }

    void release()
    {
        if (auto onRelease = std::exchange(_onRelease, nullptr))
            onRelease();
    }

private:
    std::function<void()> _onRelease;
};

// The state of one request on its way down the chain. A handle: copies share the request and the
// metadata, so a mark set by an inner step (from cache, shared) is seen by the steps around it and
// by the client; copyWith and copyForBackground make new, separate contexts.
class MiddlewareContext {
public:
    explicit MiddlewareContext(HttpRequest request, QVariantMap metadata = {});

    HttpRequest& request() { return _state->request; }
    const HttpRequest& request() const { return _state->request; }
    QVariantMap& metadata() { return _state->metadata; }
    const QVariantMap& metadata() const { return _state->metadata; }

    // metadata "_isFromCache" is true
    bool isFromCache() const;
    void markAsFromCache();
    // metadata "_isBackground" is true
    bool isBackground() const;
    void markAsBackground();

    // A claim the request holds (a revalidation's on its key), kept out of the metadata: it is released
    // when the last context carrying it goes, however the run ends, even if nobody runs it.
    // copyWith and copyForBackground carry it on.
    void setLease(std::shared_ptr<ContextLease> lease) { _state->lease = std::move(lease); }
    const std::shared_ptr<ContextLease>& lease() const { return _state->lease; }

    // A new context for `request` with a shallow copy of the metadata.
    MiddlewareContext copyWith(HttpRequest request) const;
    // A copy of the request for sending it again: method, URL, headers and body; redirects followed
    // (at most 5), persistent connection on; no abort trigger.
    static HttpRequest cloneRequest(const HttpRequest& request);
    // A new context with a clone of the request and the metadata without "_isFromCache".
    MiddlewareContext copyForBackground() const;

    // "MiddlewareContext(request: <METHOD> <url>, metadata: {<key>: <value>, …})"; the URL without
    // user info, query and fragment.
    QString toString() const;

private:
    struct State {
        HttpRequest request;
        QVariantMap metadata;
        std::shared_ptr<ContextLease> lease;
    };
    std::shared_ptr<State> _state;
};

} // namespace qb
