#pragma once

#include "features/shell/stand_ins/feed_stand_in_scopes.h"

#include <functional>

namespace qb {

// Everything the shell reads of the library, mail and invites scopes, in one place: where it places
// them, the two counts it marks with dots and the refreshes after the composer.
class ShellFeeds {
public:
    // The three scopes, outside in, all on `host`.
    static void place(QWidget* host);
    // Starts the three refreshes and leaves them running; their outcomes are the scopes' own.
    static void refreshAll(const QWidget* from);

    // Follows the two dots from the scopes above `owner`, calling `onChange` when either count changes.
    class Badges {
    public:
        Badges(QWidget* owner, std::function<void()> onChange);

        bool library() const;
        bool mail() const;

    private:
        ScopeLink<LibraryStandInScope> _library;
        ScopeLink<MailStandInScope> _mail;
    };
};

} // namespace qb
