/*
 * Paints the whole sheet in one pass from theme values, with no child widget per sample. The
 * constructor hangs the theme and density scopes on the panel, and paintEvent reads them back on
 * each paint. A cursor `y` runs down the left column, then restarts for the colour roles on the
 * right, while `vy` runs down a third column beside them. The last rows start below whichever of
 * those two ends lower.
 */
#include "gallery_panel.h"
#include "desktop_kit/lucide_glyphs.h"

#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/app_fonts.h"
#include "core/app/theme/app_ink.h"
#include "core/app/theme/app_palette.h"
#include "core/app/theme/app_shapes.h"
#include "core/app/theme/app_text_emphasis.h"
#include "core/app/theme/app_text_scale.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/app_typography.h"
#include "core/app/theme/kit_theme_bridge.h"
#include "core/app/theme/platform_brand_colors.h"
#include "core/app/theme/theme_scope.h"
#include "desktop_kit/kit_icon.h"

#include <QPainter>

namespace qb {

namespace {

constexpr qreal margin = 16;

} // namespace

GalleryPanel::GalleryPanel(Brightness brightness, AppDensity density, QWidget* parent)
    : QWidget(parent), _brightness(brightness), _density(density)
{
    new ThemeScope(this, AppTheme::of(brightness, visualDensityOf(density)));
    new AppDensityScope(this, density);
}

// QPainter places text by its baseline, so the style's baseline offset is added to `top`. A style
// without a colour is drawn in black. Callers stack lines by adding the returned height to their
// cursor.
qreal GalleryPanel::drawLine(QPainter& painter, const TextStyle& style, qreal left, qreal top,
                             const QString& text) const
{
    // The same factor goes into the metrics and the font; with different ones the returned height
    // would not fit the drawn text.
    const double scale = AppTextScale::of(TextScaler{}, _density).textScaleFactor();
    const TextLineMetrics line = style.lineMetrics(scale);
    painter.setFont(style.font(scale));
    painter.setPen(style.color.value_or(Qt::black));
    painter.drawText(QPointF(left, top + line.baseline), text);
    return line.height;
}

void GalleryPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const AppTheme& theme = ThemeScope::of(this);
    const ColorScheme& scheme = theme.colorScheme;
    const TextTheme& text = AppThemeContext::textTheme(this);
    const TextTheme& muted = AppThemeContext::textMuted(this);
    painter.fillRect(rect(), theme.scaffoldBackgroundColor);

    // Type scale, left column.
    qreal y = margin;
    const QString title = QStringLiteral("%1 · %2").arg(
        _brightness == Brightness::dark ? QStringLiteral("Dark") : QStringLiteral("Light"), toName(_density));
    y += drawLine(painter, text.titleLarge, margin, y, title);
    y += drawLine(painter, muted.labelMedium, margin, y,
                  QStringLiteral("tap zone %1 · text ×%2")
                      .arg(AppThemeContext::tapZone(this))
                      .arg(AppTextScale::of(TextScaler{}, _density).textScaleFactor()));
    y += 8;
    // Each slot holds a pointer to a TextTheme member, so the name is drawn in the very style it
    // names.
    for (const auto& slot : TextTheme::slots()) {
        if (slot.member == &TextTheme::displayMedium || slot.member == &TextTheme::displaySmall ||
            slot.member == &TextTheme::headlineLarge)
            continue; // the same style as display large
        y += drawLine(painter, text.*slot.member, margin, y, QString::fromLatin1(slot.name));
    }
    y += 6;
    const TextStyle body = text.bodyMedium;
    qreal x = margin;
    // The four samples share one line, at x 16, 86, 156 and 226. The height drawLine returns is
    // therefore ignored here, and `y` moves once after the loop.
    for (const TextStyle& style : {body, AppTextEmphasis::emphasized(body), AppTextEmphasis::strong(body),
                                   AppTextEmphasis::strong(AppTextEmphasis::emphasized(body))}) {
        // Shows the weight the style ends up with, so the effect of each emphasis can be read as a
        // number.
        const QString label = QString::number(style.weightOrNormal());
        drawLine(painter, style, x, y, label + QStringLiteral(" Жж"));
        x += 70;
    }
    y += 24;
    y += drawLine(painter, AppThemeContext::textMuted(this).bodySmall, margin, y, QStringLiteral("muted body small"));
    y += drawLine(painter, AppThemeContext::textTertiary(this).bodySmall, margin, y,
                  QStringLiteral("tertiary body small"));
    y += drawLine(painter, AppThemeContext::textDestructive(this).bodySmall, margin, y,
                  QStringLiteral("destructive body small"));

    // Icon glyphs: caption buttons, tabs, a few actions.
    y += 10;
    // Set on the painter directly, past drawLine. Nothing restores the font or pen afterwards,
    // because the swatches below set their own.
    QFont icons(QString::fromLatin1(KitIcon::family));
    icons.setPixelSize(20);
    painter.setFont(icons);
    painter.setPen(scheme.onSurface);
    x = margin;
    // Twelve cells of 28 px at a step of 26: the last starts at 16 + 11 * 26 = 302 and ends at
    // 330, just short of the right column at 340.
    for (char32_t code : {LucideGlyph::x, LucideGlyph::minus, LucideGlyph::square, LucideGlyph::copy, LucideGlyph::send,
                          LucideGlyph::libraryBig, LucideGlyph::mailbox, LucideGlyph::user, LucideGlyph::search,
                          LucideGlyph::check, LucideGlyph::arrowLeft, LucideGlyph::pin}) {
        // fromUcs4 takes the whole code point, which may need two UTF-16 units.
        painter.drawText(QRectF(x, y, 28, 28), Qt::AlignCenter, QString::fromUcs4(&code, 1));
        x += 26;
    }

    // Colour roles, right column.
    const qreal column = 340;
    y = margin;
    const QFont label = text.labelSmall.font(0.9);
    // Captures `y` by reference and moves it on by 17, a 14 px box and a 3 px gap, so the order of
    // the calls is the order on the sheet.
    auto swatch = [&](const QColor& color, const QString& name) {
        const QRectF box(column, y, 22, 14);
        AppShapes::of(4, BorderSide{scheme.outline, 1}).paint(painter, box, color);
        painter.setFont(label);
        painter.setPen(scheme.onSurface);
        painter.drawText(QPointF(column + 28, y + 11), name);
        y += 17;
    };
    for (const auto& role : ColorScheme::roles())
        swatch(scheme.*role.member, QString::fromLatin1(role.name));
    // A role the scheme leaves unset is filled with transparent: its name still appears, beside an
    // empty outlined box.
    for (const auto& role : ColorScheme::optionalRoles())
        swatch((scheme.*role.member).value_or(Qt::transparent), QString::fromLatin1(role.name));
    const AppInk& ink = AppThemeContext::ink(this);
    swatch(ink.hover, QStringLiteral("ink hover/pressed"));
    swatch(ink.tertiary, QStringLiteral("ink tertiary"));

    // Vibe inks on the surface and on the container, and the brand colours.
    qreal vx = column + 180;
    qreal vy = margin;
    painter.setFont(label);
    for (const QColor& background : {scheme.surface, *scheme.surfaceContainer}) {
        // Six rows of 17 px plus 4 px of padding make 106 px. `vy` then moves by 112, so the first
        // block covers y 14 to 120 and the second starts at 126. The row count appears in the
        // fill, the loop and the step, and has to change in all three.
        painter.fillRect(QRectF(vx - 4, vy - 2, 120, 6 * 17 + 4), background);
        for (int i = 0; i < 6; ++i) {
            // The ink is worked out against the background it is drawn on, so one vibe can show a
            // different colour in each block. The label gives that colour in hex, with mid(1)
            // dropping the leading #.
            const QColor inkColor = AppPalette::vibeInk(static_cast<Vibe>(i), background);
            painter.setPen(inkColor);
            painter.drawText(QPointF(vx, vy + 11 + i * 17),
                             QStringLiteral("vibe %1 %2").arg(i).arg(inkColor.name().mid(1)));
        }
        vy += 6 * 17 + 10;
    }
    for (const char* id :
         {"SPOTIFY", "APPLE_MUSIC", "YOUTUBE_MUSIC", "YANDEX", "DEEZER", "TIDAL", "SOUNDCLOUD", "VK_MUSIC", "other"}) {
        painter.setBrush(PlatformBrandColors::of(QString::fromLatin1(id)));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(vx, vy + 1, 12, 12));
        // The dot was drawn with NoPen, under which text would not show, so a pen is set again.
        painter.setPen(scheme.onSurface);
        painter.drawText(QPointF(vx + 18, vy + 11), QString::fromLatin1(id));
        vy += 17;
    }

    // Shapes: every radius in use, a capsule and a circle, with the outline side.
    y = std::max(y, vy) + 12;
    x = column;
    const QColor fill = scheme.surfaceContainerHigh.value_or(scheme.surface);
    // Five boxes at a step of 58 run from x 340 to 622, inside the 640 px the size hint asks for.
    for (qreal radius : {4.0, 8.0, 16.0, 20.0, 24.0}) {
        AppShapes::of(radius, BorderSide{scheme.outline, 1}).paint(painter, QRectF(x, y, 50, 50), fill);
        x += 58;
    }
    y += 58;
    // A radius far above half the height rounds the ends fully: 150 by 40 gives the capsule, 40 by
    // 40 the circle.
    AppShapes::of(9999, BorderSide{scheme.outline, 1}).paint(painter, QRectF(column, y, 150, 40), scheme.primary);
    AppShapes::of(9999, BorderSide{scheme.outline, 1}).paint(painter, QRectF(column + 160, y, 40, 40), fill);
    // Drawn at its real size, so sheets of different densities can be compared. The next row
    // starts 56 px down, which is the room a zone has.
    const qreal zone = AppThemeContext::tapZone(this);
    AppShapes::of(8, BorderSide{scheme.outlineVariant, 1})
        .paint(painter, QRectF(column + 210, y, zone, zone), scheme.surfaceContainerLow);

    // Kit surfaces: a floating popover and a tile in its idle, hovered and selected states.
    y += 56;
    KitThemeBridge bridge;
    const KitTheme& kit = *bridge.kitThemeOf(scopeOf<ThemeScope>(this).theme());
    const KitDecoration& popover = kit.popoverStyle.decoration;
    popover.shape.paint(painter, QRectF(column, y, 120, 60), popover.fill);
    painter.setFont(kit.typography.sans.md.font());
    painter.setPen(kit.colors.foreground);
    painter.drawText(QRectF(column, y, 120, 60), Qt::AlignCenter, QStringLiteral("popover"));
    qreal tx = column + 130;
    // The default state is the idle one. The tiles start at x 470, 528 and 586, and the last ends
    // at 638, so a fourth would not fit.
    for (KitTileStyle::State state :
         {KitTileStyle::State{}, KitTileStyle::State{.hovered = true}, KitTileStyle::State{.selected = true}}) {
        const KitDecoration tile = kit.tileStyle.decorationFor(state);
        tile.shape.paint(painter, QRectF(tx, y, 52, 60), tile.fill);
        tx += 58;
    }
}

} // namespace qb
