#pragma once

#include <QRgb>
#include <array>

namespace qb {

// The six inks of the vibe scale, quietest to loudest, opaque. They are the picker's own colours and do
// not follow the theme.
inline constexpr std::array<QRgb, 6> vibeInks{0xFF393C54, 0xFFF0EABA, 0xFFFEC0A7, 0xFFFDCE3F, 0xFFF6972F, 0xFFA84442};

} // namespace qb
