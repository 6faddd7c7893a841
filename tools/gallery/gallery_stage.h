#pragma once

#include "core/app/theme/app_density.h"
#include "desktop_kit/lucide_glyphs.h"
#include "toolkit/brightness.h"

#include <QEvent>
#include <QPointF>
#include <QString>

class QWidget;

namespace qb {

struct AppTheme;
class KitText;

// Helpers for the pages: a panel under the application's kit theme, captions, and the input a pointer
// or the keyboard would give, sent straight to a widget, so one sheet can show a state per control side
// by side.
namespace GalleryStage {

// Glyphs of the kit's icon font that the pages show.
inline constexpr char32_t chevronDownGlyph = LucideGlyph::chevronDown;
inline constexpr char32_t infoGlyph = LucideGlyph::info;
inline constexpr char32_t refreshGlyph = LucideGlyph::refreshCw;
inline constexpr char32_t searchGlyph = LucideGlyph::search;
inline constexpr char32_t sendGlyph = LucideGlyph::send;

// Puts `panel` under a kit theme scope with the kit theme derived from `theme`, as the frame does.
void kitScope(QWidget* panel, const AppTheme& theme);
// Puts `panel` under a kit theme scope with the kit theme of that brightness and density, on the kit
// background.
void theme(QWidget* panel, Brightness brightness, AppDensity density = AppDensity::comfortable);
// A muted caption in the kit's small text style.
KitText* caption(const QString& text);
// A heading in the kit's ordinary text style.
KitText* heading(const QString& text);
// A mouse event of `type` at `at` in `to`, with `buttons` held after it.
void mouse(QWidget* to, QEvent::Type type, QPointF at, Qt::MouseButtons buttons);
// A secondary (right) button click at `at` in `to`.
void secondaryClick(QWidget* to, QPointF at);
// The pointer resting on `widget`.
void hover(QWidget* widget);
// The primary button held down on `widget`'s centre.
void press(QWidget* widget);
// Focus given by Tab: what shows the kit's focus ring. Several widgets may show it at once here, since
// only the event is sent; the window's real focus stays where it is.
void keyboardFocus(QWidget* widget);

} // namespace GalleryStage

} // namespace qb
