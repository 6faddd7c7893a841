#pragma once

#include "core/utils/controllers/state_controller.h"
#include "features/mail/state/mail_state.h"

#include <QHash>
#include <memory>
#include <stop_token>

namespace qb {

class LarkMoorAPI;
struct CorrespondentsResponse;

// The mail book: kept live from the watched correspondents, every finished sync reported as a visit of
// the mail surface, pins set optimistically, blocked rows collapsing out over 300 ms. Made by
// makeController; MailScope owns it.
class MailStateController : public StateController<MailState> {
public:
    explicit MailStateController(std::shared_ptr<LarkMoorAPI> api);

    // "load mail": loading, then the cached book and the network's. A failure is kept in the state
    // (failure without data, success with it) and does not reach the caller.
    [[nodiscard]] QCoro::Task<> loadMail();
    // "refresh": a network sync once the book has data; a failure is kept in `error` and raised to the
    // caller too.
    [[nodiscard]] QCoro::Task<> refresh();
    // "begin visit": as refresh, but a failure changes nothing and reaches the observer only.
    [[nodiscard]] QCoro::Task<> beginVisit();
    // "end visit": folds the fresh section.
    [[nodiscard]] QCoro::Task<> endVisit();
    // "toggle pin": flips the flag at once and puts it back when the back end refuses.
    [[nodiscard]] QCoro::Task<> togglePin(QString id);
    // "block correspondent": true once blocked; the row then departs.
    [[nodiscard]] QCoro::Task<bool> blockCorrespondent(QString id);

    void markConversationSeen(const QString& id);
    void search(const QString& query);
    void clearSearch();

    // Also stops every departure, so none removes a row later or leaves a timer armed.
    void dispose() override;

private:
    struct Departure {
        quint64 generation = 0;
        std::stop_source stop;
    };

    OpTask<> _loadMail();
    OpTask<> _refresh();
    OpTask<> _beginVisit();
    OpTask<> _endVisit();
    OpTask<> _togglePin(QString id);
    OpTask<bool> _block(QString id);
    void _keepError(std::exception_ptr error);

    OpTask<> _syncMail(bool fresh = false);
    QSet<QString> _absorbFresh(const CorrespondentsResponse& book) const;
    static QCoro::Task<> _markVisited(std::shared_ptr<LarkMoorAPI> api);
    static QCoro::Task<bool> _blockThenDepart(std::shared_ptr<MailStateController> self, QString id);
    void _beginDeparture(const QString& id);
    static QCoro::Task<> _depart(std::weak_ptr<MailStateController> self, QString id, quint64 generation,
                                 std::stop_token stop);

    std::shared_ptr<LarkMoorAPI> _api;
    QHash<QString, Departure> _departures;
    quint64 _departureGeneration = 0;
};

} // namespace qb
