#include "features/auth/data/browser_arrival.h"

#include "features/auth/data/callback_answer.h"

namespace qb {

BrowserArrival::BrowserArrival(ProviderCredential credential, std::shared_ptr<CallbackAnswer> answer, SignInPages pages)
    : _credential(std::move(credential)), _answer(std::move(answer)), _pages(std::move(pages))
{
}

void BrowserArrival::finish(const std::optional<QString>& error) const
{
    if (!_answer->answered())
        _answer->redirect(_pages.donePage(error));
}

} // namespace qb
