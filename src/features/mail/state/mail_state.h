#pragma once

#include "core/data/models/patch.h"
#include "core/utils/controllers/state_type.h"
#include "features/mail/models/correspondent.h"

#include <QList>
#include <QSet>
#include <QString>
#include <exception>
#include <optional>

namespace qb {

// The mail book as the mail screen and the shell see it.
struct MailState {
    StateType stateType = StateType::idle;
    std::optional<Correspondent> self = {};
    QList<Correspondent> friends = {}; // in the order the server sent them
    QSet<QString> freshIds = {};
    QSet<QString> departingIds = {}; // rows collapsing out after a block
    QString query = {};              // exactly as typed
    std::exception_ptr error = {};

    struct Changes {
        std::optional<StateType> stateType = {};
        Patch<std::optional<Correspondent>> self = {};
        std::optional<QList<Correspondent>> friends = {};
        std::optional<QSet<QString>> freshIds = {};
        std::optional<QSet<QString>> departingIds = {};
        std::optional<QString> query = {};
        Patch<std::exception_ptr> error = {};
    };
    MailState copyWith(const Changes& changes) const;

    bool hasData() const { return !friends.isEmpty() || self.has_value(); }
    // A query of blanks only filters nothing.
    bool isFiltering() const { return !query.trimmed().isEmpty(); }
    // The friends in server order without a query; else, newest first, those whose name or username
    // holds the query, ignoring case and surrounding blanks.
    QList<Correspondent> visibleFriends() const;
    // Newest first.
    QList<Correspondent> pinned() const;
    QList<Correspondent> living() const;
    // Friends with news, and the user's own row when it has some.
    int newEventsTotal() const;

    bool operator==(const MailState&) const = default;
};

} // namespace qb
