#pragma once

#include "core/data/models/enum_names.h"

namespace qb {

// The rule under which moderation removed a text or an avatar, or suspended an account.
enum class ModerationRule { harassment, harmfulContent, impersonation, spam, infringement, interference };
template <> struct EnumNames<ModerationRule> {
    static constexpr std::array<std::string_view, 6> names{"harassment", "harmfulContent", "impersonation",
                                                           "spam",       "infringement",   "interference"};
};

namespace ModerationRuleX {
// The value named exactly by the token; none for a missing or unknown token.
inline std::optional<ModerationRule> fromToken(const std::optional<QString>& token)
{
    return fromName<ModerationRule>(token);
}
} // namespace ModerationRuleX

} // namespace qb
