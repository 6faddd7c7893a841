#pragma once

namespace qb {

// The composer's glyphs in the kit's icon font, by their icon names. The invite and paste glyphs are
// the ones the invites sheets show for the same actions.
struct ComposerGlyphs {
    static constexpr char32_t reply = 0xE22A;        // reply
    static constexpr char32_t paste = 0xE3E8;        // clipboard-paste
    static constexpr char32_t arrow = 0xE049;        // arrow-right
    static constexpr char32_t lock = 0xE10B;         // lock
    static constexpr char32_t chevron = 0xE06F;      // chevron-right
    static constexpr char32_t check = 0xE06C;        // check
    static constexpr char32_t send = 0xE152;         // send
    static constexpr char32_t self = 0xE19F;         // user
    static constexpr char32_t invite = 0xE1A2;       // user-plus
    static constexpr char32_t earlierSends = 0xE1F5; // history
    static constexpr char32_t retry = 0xE148;        // rotate-ccw
    static constexpr char32_t close = 0xE1B2;        // x
    static constexpr char32_t library = 0xE100;      // library
};

} // namespace qb
