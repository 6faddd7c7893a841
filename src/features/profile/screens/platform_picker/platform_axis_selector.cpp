/*
 * Labels the two slots and turns a pressed slot back into an axis by its enum value: 0 is
 * listening, 1 covers, so both orders must agree.
 */
#include "features/profile/screens/platform_picker/platform_axis_selector.h"

#include "features/profile/profile_texts.h"

namespace qb {

PlatformAxisSelector::PlatformAxisSelector(std::function<void(PlatformAxis)> onChanged, QWidget* parent)
    : OutlinedSlotSelector(
          2,
          [](int slot, Language language) {
              return slot == 0 ? ProfileTexts::listeningAxis(language) : ProfileTexts::coversAxis(language);
          },
          [onChanged = std::move(onChanged)](int slot) { onChanged(PlatformAxis(slot)); }, parent)
{
}

} // namespace qb
