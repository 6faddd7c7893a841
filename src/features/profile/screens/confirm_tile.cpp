/*
 * Shows an action as a row that trades places with a confirmation question. setAsking builds the
 * wanted side anew and gives it to the crossfade under the key true or false, while the animated
 * size around the crossfade answers the tile's size queries. Both sides take their busy state from
 * _options.busy, which setBusy keeps current. Confirming returns to the row first and runs the
 * caller's action afterwards.
 */
#include "features/profile/screens/confirm_tile.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/utils/async/detached.h"
#include "core/utils/haptics/haptic_feedback_helper.h"
#include "core/widgets/states/animated_size.h"
#include "core/widgets/states/state_crossfade.h"
#include "core/widgets/states/waveform_loader.h"
#include "desktop_kit/focus_hand_over.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_tile.h"
#include "features/profile/screens/layout_relay.h"
#include "features/profile/screens/settings_question.h"

namespace qb {

namespace {

constexpr qreal kRowIconSize = 18;
constexpr qreal kBusyLoaderSize = 20;

} // namespace

// The row: announced busy while the caller works.
class ConfirmTile::Row : public KitTile {
public:
    // Keeps a reference to the tile and asks it for the busy state at each query, so the tile must
    // outlive the row.
    Row(const ConfirmTile& owner, KitItem* item) : KitTile(item), _owner(owner) {}

    void accessibleState(QAccessible::State& state) const override
    {
        KitTile::accessibleState(state);
        state.busy = _owner.busy();
    }

private:
    const ConfirmTile& _owner;
};

ConfirmTile::ConfirmTile(Options options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _crossfade(new StateCrossfade),
      _size(new AnimatedSize(_crossfade, StateCrossfade::duration, this)),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { colourIcon(); })
{
    // Its question wraps: a box gives it the height its width asks for, not its one-line hint.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The box's new height comes here: carried on to whatever lays the tile out.
    new LayoutRelay(this, this);
    // Builds the first row by the same path as a later return from the question.
    setAsking(false);
}

void ConfirmTile::setAsking(bool asking)
{
    // The keyboard on the row goes on to the question's first button, and from the question back to the
    // row; each is made anew in place of the other.
    const FocusHandOver focus = FocusHandOver::ofFocusIn(this);
    _asking = asking;
    if (asking) {
        _question = new SettingsQuestion({.title = _options.question,
                                          .body = _options.body,
                                          .primaryLabel = _options.confirmLabel,
                                          .onConfirm = [this] { _confirm(); },
                                          .onCancel = [this] { setAsking(false); },
                                          .destructive = true,
                                          .holdToConfirm = _options.holdToConfirm,
                                          .busy = _options.busy});
        _crossfade->setContent(true, _question);
    } else {
        auto* item = new KitItem;
        auto* icon = new KitIcon(_options.icon, kRowIconSize);
        item->setPrefix(icon);
        auto* label = new KitText(_options.label);
        label->setStyle([label](const KitTheme&) { return AppThemeContext::textDestructive(label).bodyLarge; });
        item->setTitle(label);
        // The suffix is settled while the row is built, which is why setBusy has to build the row
        // again.
        if (_options.busy)
            item->setSuffix(new WaveformLoader(kBusyLoaderSize));
        else
            item->setSuffix(new KitIcon(chevronGlyph, kRowIconSize));
        _row = new Row(*this, item);
        _icon = icon;
        colourIcon();
        // Reads the busy flag at the moment of the press, not as it was when the row was built.
        _row->setOnPressed([this] {
            if (!_options.busy)
                setAsking(true);
        });
        _crossfade->setContent(false, _row);
    }
    updateGeometry();
    // Runs after the swap, when the new side exists to receive the keyboard. The cast gives both
    // branches one pointer type.
    focus.to(asking ? static_cast<QWidget*>(_question->cancelButton()) : _row.data());
}

void ConfirmTile::colourIcon()
{
    // The icon pointer is null once its row has been deleted, and without a theme scope there is
    // no colour to take yet; the theme link calls this again when one reports a change.
    if (_icon && maybeScopeOf<ThemeScope>(this))
        _icon->setColor(AppThemeContext::textDestructive(this).bodyLarge.color);
}

void ConfirmTile::setBusy(bool busy)
{
    if (busy == _options.busy)
        return;
    _options.busy = busy;
    // A living question is updated in place, so the user's progress through it is kept. While it
    // is up the row is left alone: the next setAsking(false) builds it from the new flag.
    if (_question)
        _question->setBusy(busy);
    if (!_asking)
        setAsking(false);
}

void ConfirmTile::_confirm()
{
    if (!_options.holdToConfirm)
        spawnDetached(HapticFeedbackHelper::mediumImpact(), QStringLiteral("confirm tile haptic"));
    // A copy on the stack, so the function stays valid even if running it destroys this tile. No
    // member is touched after the call.
    const std::function<void()> onConfirm = _options.onConfirm;
    // Turned back before the action runs: if the action calls setBusy(true), _asking is already
    // false and the row is rebuilt with its loader at once.
    setAsking(false);
    if (onConfirm)
        onConfirm();
}

QSize ConfirmTile::sizeHint() const
{
    return _size->sizeHint();
}

int ConfirmTile::heightForWidth(int width) const
{
    return _size->heightForWidth(width);
}

void ConfirmTile::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _size->setGeometry(rect());
}

} // namespace qb
