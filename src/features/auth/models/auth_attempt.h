#pragma once

namespace qb {

// How a sign-in call ended when it did not fail; giving up is an answer, not an error.
enum class AuthAttempt { signedIn, cancelled };

} // namespace qb
