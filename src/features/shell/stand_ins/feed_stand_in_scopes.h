#pragma once

#include "toolkit/scope.h"

#include <QCoroTask>
#include <chrono>

namespace qb {

// Stands for a feature scope the shell places until that feature's own takes its place: the count the
// shell marks with a dot (0 unless set) and a refresh that takes a moment, as a load does.
class FeedStandInScope : public Scope {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds refreshTime{300};

    int count() const { return _count; }
    void setCount(int count);
    int refreshesStarted() const { return _started; }
    int refreshesFinished() const { return _finished; }
    [[nodiscard]] QCoro::Task<> refresh();

Q_SIGNALS:
    void stateChanged();

protected:
    FeedStandInScope(QWidget* host, const char* scopeName);

private:
    [[nodiscard]] static QCoro::Task<> load(QPointer<FeedStandInScope> self);

    int _count = 0;
    int _started = 0;
    int _finished = 0;
};

// The library's: its count stands for the fresh shares.
class LibraryStandInScope : public FeedStandInScope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "library";
    explicit LibraryStandInScope(QWidget* host) : FeedStandInScope(host, scopeName) {}
};

// The mail book's: its count stands for the new events.
class MailStandInScope : public FeedStandInScope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "mail";
    explicit MailStandInScope(QWidget* host) : FeedStandInScope(host, scopeName) {}
};

class InvitesStandInScope : public FeedStandInScope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "invites";
    explicit InvitesStandInScope(QWidget* host) : FeedStandInScope(host, scopeName) {}
};

} // namespace qb
