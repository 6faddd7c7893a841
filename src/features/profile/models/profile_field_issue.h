#pragma once

namespace qb {

// What is wrong with a username.
enum class ProfileFieldIssue { tooShort, tooLong, characters };

} // namespace qb
