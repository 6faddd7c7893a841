#pragma once

class QKeyEvent;

namespace qb {

// The keyboard's way to a secondary click: the Menu key, or Shift+F10 where a keyboard has none.
bool isMenuKey(const QKeyEvent& key);

} // namespace qb
