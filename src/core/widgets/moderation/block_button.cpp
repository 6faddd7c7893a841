#include "core/widgets/moderation/block_button.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/color_scheme.h"
#include "core/app/theme/text_theme.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/states/waveform_loader.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_text.h"

#include <QHBoxLayout>

namespace qb {

BlockButton::BlockButton(const QString& label, std::function<void()> onBlock, QWidget* parent)
    : KitButton(Variant::outline,
                new KitText(label,
                            [this](const KitTheme&) {
                                return maybeScopeOf<ThemeScope>(this)
                                           ? AppThemeContext::textDestructive(this).bodyMedium
                                           : TextStyle{};
                            }),
                parent),
      _onBlock(std::move(onBlock)), _theme(this, &ThemeScope::themeChanged, [this](ThemeScope& theme) {
          // The destructive label keeps its colour on the outline button, like its glyph.
          _icon->setColor(theme.theme()->colorScheme.error);
          static_cast<KitText*>(this->label())->setColor(theme.theme()->colorScheme.error);
      })
{
    // The glyph and the loader share the leading place; one shows at a time. The layout gives the place
    // the size the button reads when it lays out its label beside it.
    auto* leading = new QWidget;
    auto* place = new QHBoxLayout(leading);
    place->setContentsMargins(0, 0, 0, 0);
    _icon = new KitIcon(blockGlyph, 16, std::nullopt);
    _loader = new WaveformLoader(16);
    _loader->hide();
    place->addWidget(_icon);
    place->addWidget(_loader);
    setLeading(leading);
}

void BlockButton::setBusy(bool busy)
{
    if (busy == _busy)
        return;
    _busy = busy;
    _icon->setVisible(!busy);
    _loader->setVisible(busy);
    QAccessible::State changed;
    changed.busy = true;
    announceState(this, changed);
}

void BlockButton::activate()
{
    if (_busy)
        return;
    setBusy(true);
    KitButton::activate();
    _onBlock();
}

void BlockButton::accessibleState(QAccessible::State& state) const
{
    state.busy = _busy;
}

} // namespace qb
