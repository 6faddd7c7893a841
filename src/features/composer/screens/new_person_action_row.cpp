/*
 * Builds a tappable row whose end shows either a chevron or a loader, and lets its owner switch it
 * through setState(). The row starts neither enabled nor busy, with an empty tap action, and the
 * caller's function is kept in _onTap until the row is enabled. Busy is shown to the eye by the
 * loader and told to assistive technology by the nested Area.
 */
#include "features/composer/screens/new_person_action_row.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/widgets/music_card/user_avatar.h"
#include "core/widgets/states/waveform_loader.h"
#include "core/widgets/tappable_area.h"
#include "core/widgets/vibe/accessibility_hidden.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_text.h"
#include "features/composer/composer_texts.h"
#include "features/composer/screens/composer_glyphs.h"
#include "features/composer/screens/recipient_avatars.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr qreal kRowTrailingSize = 16;

} // namespace

// A tap area that also tells assistive technology while the send it started runs.
class NewPersonActionRow::Area : public TappableArea {
public:
    using TappableArea::TappableArea;

    // Returns early on an unchanged value, so nothing is announced twice. The field is set before
    // the announcement, so that a reader who asks at once gets the new value.
    void setBusy(bool busy)
    {
        if (busy == _busy)
            return;
        _busy = busy;
        // This names the flag that changed, not its value, so busy is true here also when the work
        // ends; accessibleState() gives the value.
        QAccessible::State changed;
        changed.busy = true;
        announceState(this, changed);
    }
    void accessibleState(QAccessible::State& state) const override
    {
        // The base fills in its own flags first, then busy is added on top.
        TappableArea::accessibleState(state);
        state.busy = _busy;
    }

private:
    bool _busy = false;
};

NewPersonActionRow::NewPersonActionRow(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _onTap(std::move(onTap)),
      _title(new KitText({}, [this](const KitTheme&) { return AppThemeContext::textTheme(this).bodyLarge; })),
      _explanation(new KitText({}, [this](const KitTheme&) { return AppThemeContext::textMuted(this).bodySmall; })),
      _chevron(new KitIcon(ComposerGlyphs::chevron, kRowTrailingSize)), _loader(new WaveformLoader(kRowTrailingSize)),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope& scope) {
          const Language language = scope.localizations().language();
          _title->setText(ComposerTexts::newPerson(language));
          _explanation->setText(ComposerTexts::newPersonExplained(language));
          _title->updateGeometry();
          _explanation->updateGeometry();
      })
{
    auto* body = new QWidget;
    // The tap area centres content of its own size: the row takes the whole width, its end at the end.
    body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(12);
    QWidget* glyph = RecipientAvatars::circleGlyph(ComposerGlyphs::invite, true);
    // The glyph is decoration beside the title, so assistive technology skips it.
    hideFromAccessibility(glyph);
    row->addWidget(glyph, 0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(_title);
    column->addWidget(_explanation);
    // The stretch of 1 gives the texts the spare width and pushes the chevron or the loader to the
    // end.
    row->addLayout(column, 1);
    row->addWidget(_chevron, 0, Qt::AlignVCenter);
    row->addWidget(_loader, 0, Qt::AlignVCenter);
    _loader->hide();
    _loader->setAnimate(false);
    // The empty action matches _enabled being false; the first setState() with enabled true puts
    // _onTap in.
    _area = new Area({}, body, 12);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_area);
}

// Defined here because Area is complete only in this file, and turning its pointer into one to
// TappableArea needs the full type.
TappableArea* NewPersonActionRow::area() const
{
    return _area;
}

// Each flag acts only when it changes, and apart from the other: enabled decides the tap action,
// busy the trailing widget and the announced state. From the start, setState(true, true) does
// both, and a following setState(true, false) only brings the chevron back.
void NewPersonActionRow::setState(bool enabled, bool busy)
{
    if (enabled != _enabled) {
        _enabled = enabled;
        _area->setOnTap(enabled ? _onTap : TappableArea::Action());
    }
    if (busy != _busy) {
        _busy = busy;
        _chevron->setVisible(!busy);
        _loader->setVisible(busy);
        // A hidden loader keeps no clock running.
        _loader->setAnimate(busy);
        _area->setBusy(busy);
    }
}

} // namespace qb
