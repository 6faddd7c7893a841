#pragma once

#include "features/library/scope/library_scope.h"
#include "features/mail/scope/mail_scope.h"

#include <functional>
#include <memory>

namespace qb {

class LarkMoorAPI;

// Everything the shell reads of the library, mail and invites scopes, in one place: where it places
// them, the two counts it marks with dots and the refreshes after the composer.
class ShellFeeds {
public:
    // The three scopes over `api`, outside in, all on `host`, and below them the handler of incoming
    // invite links.
    static void place(QWidget* host, const std::shared_ptr<LarkMoorAPI>& api);
    // Starts the three refreshes and leaves them running; their outcomes are the scopes' own.
    static void refreshAll(const QWidget* from);

    // Follows the two dots from the scopes above `owner`, calling `onChange` when either count changes:
    // the library's fresh shares and the mail book's new events.
    class Badges {
    public:
        Badges(QWidget* owner, std::function<void()> onChange);

        bool library() const;
        bool mail() const;

    private:
        ScopeLink<LibraryScope> _library;
        ScopeLink<MailScope> _mail;
    };
};

} // namespace qb
