#pragma once

#include "desktop_kit/lucide_glyphs.h"

namespace qb {

// The composer's glyphs in the kit's icon font, by their icon names. The invite and paste glyphs are
// the ones the invites sheets show for the same actions.
struct ComposerGlyphs {
    static constexpr char32_t reply = LucideGlyph::reply;
    static constexpr char32_t paste = LucideGlyph::clipboardPaste;
    static constexpr char32_t arrow = LucideGlyph::arrowRight;
    static constexpr char32_t lock = LucideGlyph::lock;
    static constexpr char32_t chevron = LucideGlyph::chevronRight;
    static constexpr char32_t check = LucideGlyph::check;
    static constexpr char32_t send = LucideGlyph::send;
    static constexpr char32_t self = LucideGlyph::user;
    static constexpr char32_t invite = LucideGlyph::userPlus;
    static constexpr char32_t earlierSends = LucideGlyph::history;
    static constexpr char32_t retry = LucideGlyph::rotateCcw;
    static constexpr char32_t close = LucideGlyph::x;
    static constexpr char32_t library = LucideGlyph::library;
};

} // namespace qb
