#pragma once

namespace qb {

// The invites sheets' glyphs in the kit's icon font, each commented with its Lucide name.
struct InviteGlyphs {
    static constexpr char32_t invite = 0xE1A2;  // user-plus
    static constexpr char32_t paste = 0xE3E8;   // clipboard-paste
    static constexpr char32_t list = 0xE106;    // list
    static constexpr char32_t music = 0xE122;   // music
    static constexpr char32_t limit = 0xE1A4;   // users
    static constexpr char32_t copy = 0xE09E;    // copy
    static constexpr char32_t share = 0xE156;   // share-2
    static constexpr char32_t remove = 0xE18E;  // trash-2
    static constexpr char32_t chevron = 0xE06F; // chevron-right
    static constexpr qreal size = 18;
};

} // namespace qb
