#pragma once

#include "core/data/models/enum_names.h"

#include <QString>

namespace qb {

// A caption button; on the window channel it is its name.
enum class WindowButton { close, minimize, maximize };
template <> struct EnumNames<WindowButton> {
    static constexpr std::array<std::string_view, 3> names{"close", "minimize", "maximize"};
};

// How a window edge draws its buttons: flat tiles as tall as the band, or small circles on the title line.
enum class WindowButtonGrammar { caption, circle };
template <> struct EnumNames<WindowButtonGrammar> {
    static constexpr std::array<std::string_view, 2> names{"caption", "circle"};
};

// "WindowButton.close"
QString toString(WindowButton button);
// "WindowButtonGrammar.circle"
QString toString(WindowButtonGrammar grammar);

} // namespace qb
