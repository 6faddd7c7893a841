/*
 * Builds the client around one shared RestCore and sends the calls whose answers are not read.
 */
#include "core/data/sources/remote/lark_moor_api.h"

#include "core/data/sources/remote/rest_core.h"

namespace qb {

// The factory is copied into _core before it is moved, which relies on _core being declared before
// _factory.
LarkMoorAPI::LarkMoorAPI(std::shared_ptr<HttpFactory> factory, QString baseUrl, Clock& clock, Sleeper& sleeper,
                         Limits limits)
    : _core(std::make_shared<const RestCore>(factory, std::move(baseUrl), limits.maxPages)),
      _factory(std::move(factory)), _clock(clock), _sleeper(sleeper), _limits(limits)
{
}

LarkMoorAPI::~LarkMoorAPI() = default;

QCoro::Task<> LarkMoorAPI::_send(QString method, QString path, std::optional<JsonValue> body) const
{
    co_await _core->call(std::move(method), std::move(path), std::move(body));
}

} // namespace qb
