/*
 * Sets up an empty step view with the word as its accessible name.
 */
#include "core/widgets/vibe/vibe_slot.h"

namespace qb {

VibeSlot::VibeSlot(const QString& word, QWidget* parent) : QWidget(parent)
{
    setAccessibleName(word);
}

} // namespace qb
