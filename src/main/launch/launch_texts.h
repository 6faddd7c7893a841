#pragma once

#include "core/data/models/language.h"
#include "platform/clipboard_share_sheet.h"

#include <QString>

namespace qb {

// The texts of the application's own frame: what the desktop's stand-in for a share sheet tells, and that
// the drafts are not being kept.
struct LaunchTexts {
    static QString shared(ClipboardShareSheet::Shared shared, Language language);
    static QString draftNotKept(Language language);
};

} // namespace qb
