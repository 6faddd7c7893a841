#pragma once

#include "features/profile/models/profile_field_issue.h"

#include <QRegularExpression>
#include <QString>
#include <optional>

namespace qb {

// The username rules, shared by the account page and the mock back end's profile route.
namespace ProfileRules {

// One or more of a-z, 0-9, "." and "_" and nothing else; case-sensitive.
const QRegularExpression& usernameAlphabet();
// Trimmed, then lower-cased.
QString normalizeUsername(const QString& text);
// On a normalised username: 4 to 12 UTF-16 code units, then the alphabet; the first failing check wins.
std::optional<ProfileFieldIssue> checkUsername(const QString& username);

} // namespace ProfileRules

} // namespace qb
