#include "features/profile/models/profile_rules.h"

namespace qb {

const QRegularExpression& ProfileRules::usernameAlphabet()
{
    // Anchored at the very end: a bare "$" would also let a final line break through.
    static const QRegularExpression alphabet(QRegularExpression::anchoredPattern(QStringLiteral("[a-z0-9._]+")));
    return alphabet;
}

QString ProfileRules::normalizeUsername(const QString& text)
{
    return text.trimmed().toLower();
}

std::optional<ProfileFieldIssue> ProfileRules::checkUsername(const QString& username)
{
    if (username.size() < 4)
        return ProfileFieldIssue::tooShort;
    if (username.size() > 12)
        return ProfileFieldIssue::tooLong;
    if (!usernameAlphabet().match(username).hasMatch())
        return ProfileFieldIssue::characters;
    return std::nullopt;
}

} // namespace qb
