/*
 * Holds the BuildValues constants in one record, built at the first call of current() and shared
 * afterwards, and derives the display and request strings from its fields.
 */
#include "core/app/config/app_build.h"

#include "core/app/config/build_values.h"

namespace qb {

const AppBuild& AppBuild::current()
{
    static const AppBuild build{QString::fromLatin1(BuildValues::commit), QString::fromLatin1(BuildValues::builtAt),
                                QString::fromLatin1(BuildValues::version), QString::fromUtf8(BuildValues::buildNumber)};
    return build;
}

QString AppBuild::shortCommit() const
{
    // A commit shorter than 7 characters comes back whole.
    return commit.left(7);
}

std::optional<Timestamp> AppBuild::builtAtLocal() const
{
    const std::optional<Timestamp> time = Timestamp::parse(builtAt);
    return time ? std::optional(time->toLocal()) : std::nullopt;
}

QString AppBuild::appVersion() const
{
    return QStringLiteral("%1 (%2)").arg(version, buildNumber);
}

QString AppBuild::userAgent() const
{
    return QStringLiteral("quillbay/%1/windows").arg(version);
}

} // namespace qb
