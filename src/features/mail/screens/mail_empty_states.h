#pragma once

#include "core/data/models/language.h"
#include "features/invites/screens/open_invites_sheet.h"

#include <functional>
#include <optional>

namespace qb {

class EmptyState;

// The book without friends: the mail picture, why to invite, and the two ways in, by the invites' doors.
EmptyState* emptyMailState(Language language, std::function<void(std::optional<InviteDoor>)> onInvite);

// A search that found nobody, with the way back to the whole book.
EmptyState* searchEmptyState(Language language, std::function<void()> onClear);

} // namespace qb
