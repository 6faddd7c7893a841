#pragma once

#include "features/auth/data/provider_credential.h"
#include "features/auth/models/sign_in_pages.h"

#include <memory>
#include <optional>

namespace qb {

class CallbackAnswer;

// A browser callback that carried a credential. The browser's request is held until `finish`, so its tab
// can tell how the sign-in ended. Copies share the one held request.
class BrowserArrival {
public:
    BrowserArrival(ProviderCredential credential, std::shared_ptr<CallbackAnswer> answer, SignInPages pages);

    const ProviderCredential& credential() const { return _credential; }

    // Sends the browser to the done page, with `error` when given ("failed" when the identity service
    // rejected the credential). Only the first call answers.
    void finish(const std::optional<QString>& error = std::nullopt) const;

private:
    ProviderCredential _credential;
    std::shared_ptr<CallbackAnswer> _answer;
    SignInPages _pages;
};

} // namespace qb
