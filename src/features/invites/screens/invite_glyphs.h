/*
 * Maps the actions of the invites sheets to Lucide code points, so that a symbol is changed here
 * and not in each sheet, and holds the size an icon has where the caller sets none of its own.
 */
#pragma once

#include "desktop_kit/lucide_glyphs.h"

namespace qb {

// The invites sheets' glyphs in the kit's icon font.
struct InviteGlyphs {
    static constexpr char32_t invite = LucideGlyph::userPlus;
    static constexpr char32_t paste = LucideGlyph::clipboardPaste;
    static constexpr char32_t list = LucideGlyph::list;
    static constexpr char32_t music = LucideGlyph::music;
    static constexpr char32_t limit = LucideGlyph::users;
    static constexpr char32_t copy = LucideGlyph::copy;
    static constexpr char32_t share = LucideGlyph::share2;
    static constexpr char32_t remove = LucideGlyph::trash2;
    static constexpr char32_t chevron = LucideGlyph::chevronRight;
    static constexpr qreal size = 18;
};

} // namespace qb
