/*
 * Draws the bar as two pieces of one skin and feeds the selector in one of them. Tab, theme,
 * language and badge changes all end in applySelector(), which hands the selector a whole new
 * configuration rather than patching it. Choosing a tab only sets the controller's index; the
 * change returns through the scope link and is shown then. Size changes go to applyPieces() alone.
 */
#include "features/shell/screens/shell_tab_bar.h"
#include "desktop_kit/lucide_glyphs.h"

#include "core/app/theme/app_skin.h"
#include "core/app/theme/app_theme.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/haptics/haptic_feedback_helper.h"
#include "core/widgets/pill/ink_pill_selector.h"
#include "core/widgets/pill/ink_pill_slot_box.h"
#include "core/widgets/skin_tap_target.h"
#include "desktop_kit/kit_icon.h"
#include "features/shell/screens/shell_tab_cell.h"
#include "morph/skin/morph_skin.h"
#include "morph/widgets/tug.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>

namespace qb {

namespace {

constexpr qreal kCapsuleRadius = 56;
constexpr qreal kComposeRadius = 28;
constexpr qreal kFullyRound = 9999;
constexpr qreal kGlyphSize = 20;

// English stands in while no localizations scope is found.
Language languageOf(const AppLocalizationsScope* texts)
{
    return texts ? texts->localizations().language() : Language::en;
}

} // namespace

// Width 500 gives a capsule of 340, a group of 408 and a left edge of 46; width 400 gives 332, 400
// and 0. Below 68 the capsule stays at 0 and the left edge turns negative, so the group overhangs
// both sides evenly.
ShellTabBar::Geometry ShellTabBar::Geometry::of(qreal width)
{
    const qreal capsule = std::max<qreal>(std::min(width - spacing - composeSize, maxCapsule), 0);
    const qreal group = capsule + spacing + composeSize;
    return {capsule, group, (width - group) / 2};
}

ShellTabBar::ShellTabBar(std::function<void()> compose, QWidget* parent)
    : QWidget(parent), _capsuleChannel(std::make_shared<MorphPieceChannel>()),
      _composeChannel(std::make_shared<MorphPieceChannel>()), _skin(new MorphSkin(this)),
      _selector(new InkPillSelector({})), _glyph(new KitIcon(LucideGlyph::send, kGlyphSize)),
      _compose(new SkinTapTarget(
          QString(),
          [compose = std::move(compose)] {
              // The haptic is started and left to itself, so the composer doesn't wait for it.
              spawnDetached(HapticFeedbackHelper::lightImpact(), QStringLiteral("compose button"));
              compose();
          },
          _glyph, kFullyRound, true)),
      _tug(new Tug(_compose, _composeChannel)),
      _bar(this, &BottomBarScope::indexChanged, [this](BottomBarScope&) { applySelector(); }),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { applyTheme(); }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { applyTexts(); }),
      _badges(this, [this] { applySelector(); })
{
    // Ends in applySelector(), which leaves the selector as it is if the tab or theme scope isn't
    // found yet.
    applyTexts();
    applyPieces();
}

ShellTabBar::~ShellTabBar() = default;

QSize ShellTabBar::sizeHint() const
{
    return {int(maxCapsule + spacing + composeSize), int(barHeight)};
}

ShellTabCell* ShellTabBar::cell(int slot) const
{
    // Null when the slot has no box or its box holds something other than a ShellTabCell.
    const InkPillSlotBox* box = _selector->slotBox(slot);
    return box ? qobject_cast<ShellTabCell*>(box->content()) : nullptr;
}

void ShellTabBar::resizeEvent(QResizeEvent*)
{
    _skin->setGeometry(rect());
    applyPieces();
}

void ShellTabBar::applyPieces()
{
    const Geometry g = Geometry::of(width());
    // At width 500 the capsule spans 46 to 386 and the compose piece 398 to 454. Each piece shares
    // its channel with its child's side: the capsule's goes to the selector's configuration, the
    // other to the tug.
    _skin->setPieces({
        MorphPiece{.id = QStringLiteral("shell-capsule"),
                   .rect = QRectF(g.left, 0, g.capsule, barHeight),
                   .radius = kCapsuleRadius,
                   .channel = _capsuleChannel,
                   .child = _selector},
        MorphPiece{.id = QStringLiteral("shell-compose"),
                   .rect = QRectF(g.left + g.capsule + spacing, 0, composeSize, barHeight),
                   .radius = kComposeRadius,
                   .channel = _composeChannel,
                   .child = _tug},
    });
}

void ShellTabBar::applyTheme()
{
    const ColorScheme& scheme = _theme.get()->theme()->colorScheme;
    _skin->setColor(scheme.surfaceContainer.value_or(scheme.surface));
    _skin->setStroke(AppSkin::floatingContour(scheme));
    _glyph->setColor(scheme.primary);
    // The selector's accent comes from the same scheme, so it has to be configured again.
    applySelector();
}

void ShellTabBar::applyTexts()
{
    // The compose button takes its new label in place, while the cells get theirs when they are
    // built.
    _compose->setSemanticLabel(ShellLabel::send(languageOf(_texts.get())).text);
    applySelector();
}

std::optional<int> ShellTabBar::focusedSlot() const
{
    for (int slot = 0; slot < ShellTab::kCount; ++slot) {
        if (const ShellTabCell* shown = cell(slot); shown && shown->hasFocus())
            return slot;
    }
    return std::nullopt;
}

void ShellTabBar::applySelector()
{
    // A link that first finds its scope as the selector reads it calls back in here: the call already
    // reading builds once, after every read, and again only if one spoke while it built.
    if (_applying) {
        _reapply = true;
        return;
    }
    // The rollback clears the flag on every way out, so a later change isn't mistaken for a nested
    // one.
    const QScopedValueRollback applying(_applying, true);
    do
        buildSelector();
    while (_reapply);
}

void ShellTabBar::buildSelector()
{
    const BottomBarScope* bar = _bar.get();
    const ThemeScope* theme = _theme.get();
    const Language language = languageOf(_texts.get());
    const bool badges[] = {_badges.library(), _badges.mail(), false};
    // Cleared after the scope and badge reads and before the early return: requests raised by
    // those reads are met by this pass, and the loop in applySelector() ends even when a scope is
    // missing.
    _reapply = false;
    if (!bar || !theme)
        return;
    const ColorScheme& scheme = theme->theme()->colorScheme;
    InkPillSelector::Config config;
    config.slots = QList<InkPillSlot>(ShellTab::kCount, InkPillSlot{1.0, 1});
    config.selected = ShellTab::byIndex(bar->controller()->value()).index();
    config.onChanged = [this](int slot) { BottomBarScope::scopeControllerOf(this).setIndex(slot); };
    // Language and badges are captured by value, because the selector keeps the builder after
    // these locals are gone.
    config.slotBuilder = [this, language, badges](int slot, bool active, std::optional<int>) -> QWidget* {
        const ShellTab tab = ShellTab::byIndex(slot);
        return new ShellTabCell(ShellLabel::of(tab, language), badges[tab.index()], active,
                                [this, slot] { BottomBarScope::scopeControllerOf(this).setIndex(slot); });
    };
    // The cast relies on slotBuilder above making nothing but ShellTabCell.
    config.slotActivator = [](QWidget* view, bool active) { static_cast<ShellTabCell*>(view)->setActive(active); };
    // The skin's colour from applyTheme(), with the same fallback; the two should change together.
    config.accent = scheme.surfaceContainer.value_or(scheme.surface);
    config.gap = 0;
    config.inset = 4;
    config.haptics = false;
    config.lift = InkPillLift::free;
    // A bare pointer: the _capsuleChannel member keeps the channel alive.
    config.channel = _capsuleChannel.get();
    // The cells are made anew: keyboard focus stays with the tab it was on.
    const std::optional<int> focused = focusedSlot();
    _selector->setConfig(std::move(config));
    // Looked up again by slot, since a pointer from before setConfig() would name the old cell.
    if (focused)
        cell(*focused)->setFocus(Qt::TabFocusReason);
}

} // namespace qb
