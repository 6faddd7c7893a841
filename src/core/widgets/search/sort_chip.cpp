/*
 * Pairs a painted pill face with a tap area that carries the action and the accessible
 * description. wrap() joins the two inside the chip's widget for both kinds of chip. A sort chip's
 * state reaches the eye through the face's content and assistive technology through describe(), so
 * setSelected() updates both.
 */
#include "core/widgets/search/sort_chip.h"

#include "core/widgets/search/pill_chip_face.h"
#include "core/widgets/search/search_tap_area.h"
#include "core/widgets/vibe/accessibility_hidden.h"
#include "core/widgets/widget_texts.h"
#include "desktop_kit/lucide_glyphs.h"

#include <QHBoxLayout>

namespace qb {

namespace {

constexpr char32_t kArrowDown = LucideGlyph::arrowDown;
constexpr char32_t kArrowUp = LucideGlyph::arrowUp;
constexpr char32_t kPlus = LucideGlyph::plus;

PillChipFace::Content sortContent(const QString& label, char32_t icon, bool selected, std::optional<bool> direction)
{
    // Selected with true gives the down arrow, with false the up arrow. Unselected, or selected
    // without a direction, gives 0, which the face takes as no arrow.
    const char32_t arrow = selected && direction ? (*direction ? kArrowDown : kArrowUp) : 0;
    return {.glyph = icon, .label = label, .arrow = arrow, .selected = selected};
}

SearchTapArea* wrap(QWidget* owner, PillChipFace* face, std::function<void()> onTap)
{
    auto* tap = new SearchTapArea(std::move(onTap), face, PillChipFace::radius);
    // Where the face draws it over its fill.
    tap->setRingInset(PillChipFace::ringInset, PillChipFace::radius - PillChipFace::ringInset);
    // The tap area speaks for the chip; the painted face is not read twice.
    hideFromAccessibility(face);
    auto* row = new QHBoxLayout(owner);
    row->setContentsMargins(0, 0, 0, 0);
    // The alignment keeps the tap area at its own size on the left; without it, the area would
    // stretch over any spare room in the owner.
    row->addWidget(tap, 0, Qt::AlignLeft | Qt::AlignVCenter);
    return tap;
}

} // namespace

// The face is built from _label because the label parameter has been moved from by then.
SortChip::SortChip(QString label, char32_t icon, bool selected, std::optional<bool> direction,
                   std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _label(std::move(label)), _icon(icon), _selected(selected), _direction(direction),
      _face(new PillChipFace(sortContent(_label, _icon, selected, direction))),
      _localizations(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { describe(); })
{
    // describe() writes to the tap area, so wrap() has to come first.
    _tap = wrap(this, _face, std::move(onTap));
    describe();
}

void SortChip::setSelected(bool selected, std::optional<bool> direction)
{
    _selected = selected;
    _direction = direction;
    _face->setContent(sortContent(_label, _icon, selected, direction));
    describe();
}

void SortChip::describe()
{
    const Language language = AppLocalizationsScope::languageAt(this);
    QString order;
    // The arrow points down for true.
    if (_selected && _direction)
        order = *_direction ? WidgetTexts::descending(language) : WidgetTexts::ascending(language);
    // Replaces the whole semantics, so a chip that is no longer selected also loses its direction
    // text.
    _tap->setSemantics({.name = _label, .description = order, .checked = _selected});
}

QuickFilterChip::QuickFilterChip(const QString& label, std::function<void()> onTap, QWidget* parent) : QWidget(parent)
{
    // The tighter paddings start the label at 8 + 16 + 4 = 28 px, against 34 with the defaults.
    _tap =
        wrap(this, new PillChipFace({.glyph = kPlus, .label = label, .padStart = 8, .glyphGap = 4}), std::move(onTap));
    _tap->setSemantics({.name = label});
}

} // namespace qb
