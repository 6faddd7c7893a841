#pragma once

#include <memory>

class QTemporaryDir;

namespace qb {

struct Dependencies;

// The application's services as the mock environment makes them, the API among them: requests reach the
// mock back end of a lived world inside the process, so pages get their answers without a network. The
// database and preferences live in `folder`; the mock sign-in holds no session.
std::shared_ptr<const Dependencies> mockServices(const QTemporaryDir& folder);

} // namespace qb
