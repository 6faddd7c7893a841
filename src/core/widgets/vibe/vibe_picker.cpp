/*
 * Lets the user choose one of six vibes, or none, on a pill selector with a moving track. Input
 * arrives through two callbacks of the selector: onActive updates the live vibe, onChanged makes
 * the choice and reports it to the owner. Those paths, setSelected() and changes of theme,
 * density, language or motion setting all end in build(), which brings the body, the texts and the
 * selector's configuration up to date.
 */
#include "core/widgets/vibe/vibe_picker.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/haptics/haptic_feedback_helper.h"
#include "core/widgets/pill/ink_pill_selector.h"
#include "core/widgets/text_label.h"
#include "core/widgets/vibe/accessibility_hidden.h"
#include "core/widgets/vibe/vibe_body.h"
#include "core/widgets/vibe/vibe_inks.h"
#include "core/widgets/vibe/vibe_slot.h"
#include "core/widgets/vibe/vibe_track.h"
#include "core/widgets/vibe/vibe_word.h"
#include "core/widgets/widget_texts.h"
#include "platform/motion_settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qb {

namespace {

// Slots and vibes share their numbering through plain casts, and vibeInks has one entry per slot,
// so the three must change together.
constexpr int kVibeSlots = 6;

std::optional<int> slotOf(std::optional<Vibe> vibe)
{
    return vibe ? std::optional(int(*vibe)) : std::nullopt;
}

} // namespace

// _selector starts as null so that build() returns at once if a scope calls back before the
// constructor has made it.
VibePicker::VibePicker(std::optional<Vibe> selected, OnChanged onChanged, QWidget* parent)
    : QWidget(parent), _selected(selected), _onChanged(std::move(onChanged)),
      _body(new VibeBody(selected.has_value(), this)), _header(new QWidget(this)), _title(plainTextLabel(_header)),
      _word(new VibeWord(_header)), _selector(nullptr), _quieter(plainTextLabel(this)), _louder(plainTextLabel(this)),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { build(); }),
      _density(this, &AppDensityScope::densityChanged, [this](AppDensityScope&) { build(); }),
      _localizations(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { build(); })
{
    // The centre of the slot as a fraction of the width: slot 2 gives 2.5 / 6 ≈ 0.417.
    if (selected)
        _settlePoint = (int(*selected) + 0.5) / kVibeSlots;
    hideFromAccessibility(_header);
    auto* headerRow = new QHBoxLayout(_header);
    headerRow->setContentsMargins(headerInset, 0, headerInset, 0);
    headerRow->setSpacing(0);
    headerRow->addWidget(_title);
    headerRow->addSpacing(8);
    headerRow->addWidget(_word, 1);

    InkPillSelector::Config config;
    config.slots = QList<InkPillSlot>(kVibeSlots, InkPillSlot{});
    config.selected = slotOf(_selected);
    config.onChanged = [this](int slot) { _select(slot); };
    config.slotBuilder = [this](int slot, bool, std::optional<int>) { return slotView(slot); };
    config.ink = [](int slot) { return QColor::fromRgba(vibeInks[std::clamp(slot, 0, kVibeSlots - 1)]); };
    config.gap = 0;
    config.inset = 4;
    config.haptics = true;
    config.lift = InkPillLift::detached;
    config.onActive = [this](std::optional<int> slot) { _live(slot); };
    _selector = new InkPillSelector(std::move(config), this);
    _selector->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_header);
    column->addSpacing(12);
    column->addWidget(_selector);
    column->addSpacing(4);
    auto* ends = new QHBoxLayout;
    ends->setSpacing(0);
    ends->addWidget(_quieter);
    ends->addStretch();
    ends->addWidget(_louder);
    column->addLayout(ends);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    connect(&MotionSettings::current(), &MotionSettings::disableAnimationsChanged, this, [this] { build(); });
    build();
}

// The selector's callbacks use members of this class, which are already gone by the time ~QWidget
// deletes the remaining children.
VibePicker::~VibePicker()
{
    // The selector goes first: its host must not tell a dying body about the pill.
    delete _selector;
}

Language VibePicker::language() const
{
    const AppLocalizationsScope* scope = _localizations.get();
    return scope ? scope->localizations().language() : Language::en;
}

void VibePicker::setSelected(std::optional<Vibe> selected)
{
    if (selected == _selected)
        return;
    _selected = selected;
    build();
}

void VibePicker::build()
{
    if (!_selector)
        return;
    _reduceMotion = MotionSettings::current().disableAnimations();
    _settleRow();
    if (_reduceMotion)
        _body->finish(); // in this very frame: nothing animates

    const Language lang = language();
    _title->setText(WidgetTexts::vibeTitle(lang));
    _quieter->setText(WidgetTexts::quieter(lang));
    _louder->setText(WidgetTexts::louder(lang));
    _word->setWord(shown(), lang);

    // Changes are gathered in a copy and applied at the end only if the selection, the track or
    // the language differs, so a mere change of the live vibe does not reconfigure the selector.
    InkPillSelector::Config config = _selector->config();
    bool reconfigure = config.selected != slotOf(_selected);
    config.selected = slotOf(_selected);
    if (const ThemeScope* theme = _theme.get()) {
        applyTextStyle(_title, AppThemeContext::textMuted(this).labelSmall);
        applyTextStyle(_quieter, AppThemeContext::textTertiary(this).labelSmall);
        applyTextStyle(_louder, AppThemeContext::textTertiary(this).labelSmall);
        const double height = AppThemeContext::tapZone(this);
        const QColor outline = theme->theme()->colorScheme.outlineVariant;
        _selector->setFixedHeight(qRound(height));
        if (!_track || _track->height() != height || _track->outline() != outline) {
            // The old track goes through deleteLater(), because the selector's configuration still
            // refers to it until setConfig() below.
            QPointer<VibeTrack> old = _track;
            _track = new VibeTrack(_body, height, outline, this);
            config.track = _track.data();
            reconfigure = true;
            if (old)
                old->deleteLater();
        }
    }
    // The slots carry the words and the committed vibe.
    reconfigure = reconfigure || _builtLanguage != lang;
    _builtLanguage = lang;
    if (reconfigure)
        _selector->setConfig(std::move(config));
    // finish() emits nothing, so the track has to be asked to repaint.
    if (_reduceMotion && _track)
        Q_EMIT _track->repaint();
}

void VibePicker::_settleRow()
{
    // Without a shown vibe the last settle point stays, so the band swells out from where the
    // cleared vibe was.
    if (const std::optional<Vibe> vibe = shown())
        _settlePoint = (int(*vibe) + 0.5) / kVibeSlots;
    _body->setLying(_reduceMotion, shown().has_value(), _settlePoint);
}

void VibePicker::_live(std::optional<int> slot)
{
    const std::optional<Vibe> vibe = slot ? std::optional(Vibe(*slot)) : std::nullopt;
    // A live vibe equal to the selected one is stored as none, so here _liveVibe gets a value only
    // when the two differ.
    _liveVibe = vibe == _selected ? std::nullopt : vibe;
    build();
}

void VibePicker::_select(int slot)
{
    std::optional<Vibe> vibe = Vibe(slot);
    if (vibe == _selected)
        vibe.reset(); // the selected vibe again clears it
    _choose(vibe);
}

void VibePicker::_choose(std::optional<Vibe> vibe)
{
    // _selected is left alone: the owner hears of the choice and has to answer with setSelected(),
    // or the picker keeps the old one.
    _liveVibe.reset();
    build();
    spawnDetached(HapticFeedbackHelper::lightImpact(), QStringLiteral("vibe picker"));
    // Called last, so a setSelected() from inside it finds the live vibe already cleared.
    if (_onChanged)
        _onChanged(vibe);
}

QWidget* VibePicker::slotView(int slot)
{
    const Vibe vibe = Vibe(std::clamp(slot, 0, kVibeSlots - 1));
    // The word is fixed at creation, which is why build() reconfigures the selector when the
    // language changes. The slot has no parent yet when the selector receives it.
    return new VibeSlot(VibeLabelX::localizedLabel(vibe, language()));
}

} // namespace qb
