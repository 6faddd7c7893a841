#include "core/app/theme/app_palette.h"

#include "core/app/theme/color_scheme.h"
#include "toolkit/color_math.h"

#include <array>
#include <cmath>

namespace qb {

namespace {

struct VibeColors {
    QRgb onLight;
    QRgb onDark;
};

// In the order of Vibe's values.
constexpr std::array<VibeColors, 6> vibeColors{{
    {0xFF393C54, 0xFF626680}, // sadness
    {0xFF8D875A, 0xFFF0EABA}, // peacefulness
    {0xFFB17861, 0xFFFEC0A7}, // tenderness
    {0xFFA48104, 0xFFFDCE3F}, // joy
    {0xFFC37206, 0xFFF6972F}, // power
    {0xFFA84442, 0xFFAB4744}, // tension
}};

bool isLight(const QColor& background)
{
    return relativeLuminance(background) > AppPalette::lightLuminance;
}

} // namespace

QColor AppPalette::wash(const QColor& color, const QColor& background)
{
    return alphaBlend(withAlpha(color, 0.16), background);
}

QColor AppPalette::tint(const QColor& color, const QColor& background)
{
    return alphaBlend(withAlpha(color, 0.08), background);
}

QColor AppPalette::selected(const ColorScheme& scheme, const QColor& background)
{
    return wash(scheme.primary, background);
}

QColor AppPalette::mixTowards(const QColor& color, const QColor& target, double fraction)
{
    auto channel = [&](int from, int to) { return int(std::lround(from + (to - from) * fraction)); };
    return QColor(channel(color.red(), target.red()), channel(color.green(), target.green()),
                  channel(color.blue(), target.blue()), channel(color.alpha(), target.alpha()));
}

QColor AppPalette::vibeCandidate(Vibe vibe, const QColor& background)
{
    const VibeColors& colors = vibeColors.at(std::size_t(vibe));
    return QColor::fromRgba(isLight(background) ? colors.onLight : colors.onDark);
}

double AppPalette::vibeInkShift(Vibe vibe, const QColor& background)
{
    const QColor candidate = vibeCandidate(vibe, background);
    if (contrastRatio(candidate, background) >= vibeContrast)
        return 0.0;
    const QColor target = isLight(background) ? QColor(Qt::black) : QColor(Qt::white);
    double low = 0.0;
    double high = 1.0;
    for (int round = 0; round < 16; ++round) {
        const double mid = (low + high) / 2;
        if (contrastRatio(mixTowards(candidate, target, mid), background) >= vibeContrast)
            high = mid;
        else
            low = mid;
    }
    return high;
}

QColor AppPalette::vibeInk(Vibe vibe, const QColor& background)
{
    const QColor target = isLight(background) ? QColor(Qt::black) : QColor(Qt::white);
    return mixTowards(vibeCandidate(vibe, background), target, vibeInkShift(vibe, background));
}

} // namespace qb
