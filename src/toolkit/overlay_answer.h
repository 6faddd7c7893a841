#pragma once

#include "core/utils/async/shared_result.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <memory>
#include <optional>

namespace qb {

// What an overlay entry answers whoever opened it. The entry holds it as a member and answers at most once
// (the first answer counts); the opener awaits result(), which gives nothing when the entry is destroyed
// unanswered. The opener resumes on a later turn of the event loop, never inside the entry's handler or
// destructor.
template <class T> class OverlayAnswer {
public:
    OverlayAnswer() = default;
    ~OverlayAnswer() { settle(std::nullopt); }
    OverlayAnswer(const OverlayAnswer&) = delete;
    OverlayAnswer& operator=(const OverlayAnswer&) = delete;

    void answer(T value) { settle(std::optional<T>(std::move(value))); }
    bool isAnswered() const { return _answered; }
    [[nodiscard]] QCoro::Task<std::optional<T>> result() const { return _result->wait(); }

private:
    void settle(std::optional<T> value)
    {
        if (_answered)
            return;
        _answered = true;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [result = _result, value = std::move(value)]() mutable { result->resolve(std::move(value)); },
            Qt::QueuedConnection);
    }

    std::shared_ptr<SharedResult<std::optional<T>>> _result = SharedResult<std::optional<T>>::create();
    bool _answered = false;
};

} // namespace qb
