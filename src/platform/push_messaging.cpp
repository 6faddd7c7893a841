#include "platform/push_messaging.h"

namespace qb {

namespace {

// This desktop build has no push service: nobody may be notified and there is no token.
class NoPushMessaging final : public PushMessaging {
public:
    QCoro::Task<PushAuthorization> requestPermission() override { co_return PushAuthorization::denied; }
    QCoro::Task<std::optional<QString>> getToken() override { co_return std::nullopt; }
};

} // namespace

bool PushMessaging::grants(PushAuthorization status)
{
    return status == PushAuthorization::authorized || status == PushAuthorization::provisional;
}

PushMessaging& PushMessaging::fallback()
{
    static NoPushMessaging none;
    return none;
}

} // namespace qb
