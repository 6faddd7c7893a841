#pragma once

class QString;

namespace qb {

// A fault of the code, not of the user: a shipped app reports it (not fatal) and carries on with the
// caller's safe default; where faults must fail loudly it throws std::logic_error instead. Loud in
// sanitizer builds, and in every test program whatever its optimisation, which turns it on at start.
void softAssertFailed(const QString& message, const QString& context);
void setSoftAssertsThrow(bool loud);

} // namespace qb
