#pragma once

#include <QString>
#include <functional>

class QVBoxLayout;
class QWidget;

namespace qb {

class KitIcon;
class KitText;
class KitTile;
class WaveformLoader;

// The gaps of the invites cards: under the header, and between rows.
inline constexpr int kInviteHeaderGap = 16;
inline constexpr int kInviteRowGap = 12;

// Makes an invites card; `close` takes its sheet alone away.
using MakeInviteCard = std::function<QWidget*(std::function<void()> close)>;

// Shows the card `make` builds as a further app sheet over the frame above `from`, in a padded body
// (scrolling when `scrollable`); the card sees the invites scope above `from`. Returns at once.
void showInviteCard(QWidget* from, bool scrollable, MakeInviteCard make);

// A card's column: rows stretched across it, without margins or spacing.
QVBoxLayout* inviteCardColumn(QWidget* card);
// Plain text in the muted body style.
KitText* mutedInviteText(const QString& text = {});
// A tile of the title and `glyph` with a trailing chevron; its subtitle when given.
KitTile* inviteDoorTile(char32_t glyph, KitText* title, KitText* subtitle = nullptr);
// A button's leading place holding its glyph, or while busy its small loader in the glyph's place.
QWidget* busyLeading(KitIcon* icon, WaveformLoader* loader);
// Shows the loader (running) in place of the glyph while busy, the glyph otherwise.
void showBusy(KitIcon* icon, WaveformLoader* loader, bool busy);
// The kit's plain toast on the toaster above `from`.
void showInviteToast(const QWidget* from, const QString& text);

} // namespace qb
