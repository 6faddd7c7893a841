/*
 * Builds a two-slot selector that labels slot 0 as sign-in and slot 1 as sign-up, and passes the
 * callback on.
 */
#include "features/auth/screens/auth_mode_selector.h"

#include "features/auth/auth_texts.h"

namespace qb {

AuthModeSelector::AuthModeSelector(std::function<void(int)> onSelect, QWidget* parent)
    : OutlinedSlotSelector(
          2,
          [](int slot, Language language) {
              return slot == 0 ? AuthTexts::signInMode(language) : AuthTexts::signUpMode(language);
          },
          std::move(onSelect), parent)
{
}

} // namespace qb
