/*
 * Shows who the letter goes to and, when given an action, acts as a button. Composer state arrives
 * through apply, which keeps a copy, so that a change of language can rebuild the text from it
 * without the caller. setOnTap switches the icon and the tap area together, and the area's
 * accessible role follows from whether it takes a tap.
 */
#include "features/composer/screens/address_line.h"

#include "core/app/theme/app_text_emphasis.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_text.h"
#include "features/composer/composer_texts.h"
#include "features/composer/screens/composer_glyphs.h"

#include <QHBoxLayout>

namespace qb {

// Without an action the line only shows who the letter goes to.
class AddressLine::Area : public TappableArea {
public:
    using TappableArea::TappableArea;

    QAccessible::Role accessibleRole() const override
    {
        return tapEnabled() ? QAccessible::Button : QAccessible::StaticText;
    }
    void accessibleState(QAccessible::State& state) const override
    {
        // While locked, the state is left as it was passed in, so the line reports none of the tap
        // area's own states.
        if (tapEnabled())
            TappableArea::accessibleState(state);
    }
};

AddressLine::AddressLine(QWidget* parent)
    : QWidget(parent),
      _label(new KitText({}, [this](const KitTheme&) { return AppThemeContext::textMuted(this).labelLarge; })),
      _names(new KitText(
          {},
          [this](const KitTheme&) { return AppTextEmphasis::emphasized(AppThemeContext::textTheme(this).bodyLarge); })),
      _icon(new KitIcon(ComposerGlyphs::lock, 14)), _area(nullptr),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { refresh(); })
{
    auto* body = new QWidget;
    // The tap area centres content of its own size: the line takes the whole width, the names cut at its end.
    body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(12);
    row->addWidget(_label, 0, Qt::AlignVCenter);
    row->addWidget(_names, 1, Qt::AlignVCenter);
    row->addWidget(_icon, 0, Qt::AlignVCenter);
    // Starts without an action, which matches the lock glyph the icon is made with.
    _area = new Area({}, body, 12);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_area);
}

TappableArea* AddressLine::area() const
{
    return _area;
}

void AddressLine::setOnTap(std::function<void()> onTap)
{
    // The glyph is chosen before the callback is moved away, since a moved-from std::function can
    // no longer be tested reliably.
    _icon->setGlyph(onTap ? ComposerGlyphs::chevron : ComposerGlyphs::lock);
    _area->setOnTap(std::move(onTap));
}

void AddressLine::apply(const ComposerState& state)
{
    _state = state;
    refresh();
}

QStringList AddressLine::namesOf(const ComposerState& state, Language language)
{
    QStringList names;
    if (state.selfSelected)
        names.append(ComposerTexts::you(language));
    // Walking the recipients, not the selected ids, gives the names their order, and an id without
    // a matching recipient adds no name. With self and new person chosen, recipients A, B, C and
    // selected ids C, A, the result is You, A, C, New person.
    for (const Correspondent& person : state.recipients) {
        if (!person.isSelf && state.selectedRecipientIds.contains(person.id))
            names.append(person.displayName());
    }
    if (state.newPersonSelected)
        names.append(ComposerTexts::newPerson(language));
    return names;
}

void AddressLine::refresh()
{
    const AppLocalizationsScope* texts = _texts.get();
    // Without a localizations scope nothing is drawn; the state stays in _state for the next
    // refresh.
    if (!texts)
        return;
    const Language language = texts->localizations().language();
    const QStringList names = namesOf(_state, language);
    _area->setVisible(!names.isEmpty());
    _label->setText(ComposerTexts::to(language).toUpper());
    _names->setText(names.join(QStringLiteral(", ")));
    _label->updateGeometry();
    _names->updateGeometry();
}

} // namespace qb
