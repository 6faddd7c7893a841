#pragma once

#include "core/utils/async/shared_result.h"
#include "core/utils/async/spawn_detached.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QHash>
#include <QString>
#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

namespace qb {

// Work of the image loader that many callers may ask for at once under one key (the fetch of an
// address, its decode at one size) runs once while it is in flight, and every caller awaits that one
// run. A caller whose stop is requested gets none and stops waiting; once nobody waits any more, the
// run's own stop is requested, so no work goes on that nobody will use. A key asked for again after its
// run was stopped starts a new run.
template <class T> class SharedFlights {
public:
    using Run = std::function<QCoro::Task<std::optional<T>>(std::stop_token)>;

    [[nodiscard]] QCoro::Task<std::optional<T>> join(QString key, std::stop_token stop, Run run)
    {
        if (stop.stop_requested())
            co_return std::nullopt;
        std::shared_ptr<Flight> flight = _inFlight->value(key);
        if (!flight || flight->abort.stop_requested()) {
            flight = std::make_shared<Flight>();
            _inFlight->insert(key, flight);
            spawnDetached(_fly(_inFlight, key, flight, run(flight->abort.get_token())),
                          QStringLiteral("load an image"));
        }
        if (flight->landed) // the run ended without ever suspending
            co_return flight->value;
        const auto mine = Answer::create();
        flight->waiting.push_back(mine);
        const std::stop_callback leave(stop, [flight, mine] { _leave(flight, mine); });
        std::optional<T> result = co_await *mine;
        co_return result;
    }

private:
    using Answer = SharedResult<std::optional<T>>;
    struct Flight {
        std::vector<std::shared_ptr<Answer>> waiting;
        bool landed = false;
        std::optional<T> value;
        std::stop_source abort;
    };
    using Board = QHash<QString, std::shared_ptr<Flight>>;

    static void _leave(const std::shared_ptr<Flight>& flight, const std::shared_ptr<Answer>& mine)
    {
        std::erase(flight->waiting, mine);
        if (flight->waiting.empty() && !flight->landed)
            flight->abort.request_stop();
        // Answered on a later pass of the event loop, not inside whoever asked to stop (often a destructor).
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [mine] { mine->resolve(std::nullopt); }, Qt::QueuedConnection);
    }

    // Holds the board, not its owner: the run may end after the owner is gone.
    static QCoro::Task<> _fly(std::shared_ptr<Board> board, QString key, std::shared_ptr<Flight> flight,
                              QCoro::Task<std::optional<T>> run)
    {
        std::exception_ptr error;
        try {
            std::optional<T> value = co_await std::move(run);
            flight->value = std::move(value);
        } catch (...) {
            error = std::current_exception();
        }
        flight->landed = true;
        if (board->value(key) == flight)
            board->remove(key);
        const std::vector<std::shared_ptr<Answer>> waiting = std::move(flight->waiting);
        for (const auto& answer : waiting) {
            if (error)
                answer->fail(error);
            else
                answer->resolve(flight->value);
        }
        // A fault goes to whoever waits; with nobody left it goes to the crash reporter instead.
        if (error && waiting.empty())
            std::rethrow_exception(error);
    }

    std::shared_ptr<Board> _inFlight = std::make_shared<Board>();
};

} // namespace qb
