#include "core/app/theme/app_text_emphasis.h"

#include "core/app/theme/app_typography.h"

#include <algorithm>

namespace qb {

TextStyle AppTextEmphasis::heavier(const TextStyle& style, int steps)
{
    const auto& ladder = AppTypography::bundledFaces;
    const int weight = style.weightOrNormal();
    const auto found = std::find_if(ladder.begin(), ladder.end(),
                                    [&](const AppTypography::Face& face) { return face.weight == weight; });
    const int from = found == ladder.end() ? 0 : int(found - ladder.begin());
    const int target = std::clamp(found == ladder.end() ? steps : from + steps, 0, int(ladder.size()) - 1);
    if (ladder[std::size_t(target)].weight == weight)
        return style;
    TextStyle out = style;
    out.fontWeight = ladder[std::size_t(target)].weight;
    return out;
}

} // namespace qb
