/*
 * Builds a block with a question, an optional editor and body text, and a row with a cancel and a
 * confirm button. The confirm control is either a hold-to-confirm or a plain button, chosen once
 * at construction, so only one of the two pointers is set. The busy state is kept here and pushed
 * to the buttons by applyBusy().
 */
#include "features/profile/screens/settings_question.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/widgets/states/hold_to_confirm.h"
#include "core/widgets/states/waveform_loader.h"
#include "desktop_kit/kit_button.h"
#include "desktop_kit/kit_text.h"
#include "features/profile/profile_texts.h"
#include "features/profile/screens/settings_block.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr int kEditorGap = 12;
constexpr int kBodyGap = 4;
constexpr int kButtonsGap = 16;
constexpr int kBetweenButtons = 8;
constexpr qreal kLoaderSize = 16;

} // namespace

SettingsQuestion::SettingsQuestion(Options options, QWidget* parent)
    : QWidget(parent), _busy(options.busy),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope& scope) {
          // Only the cancel label follows the language; the title, body and confirm label are the
          // strings passed in the options.
          _cancel->setLabel(new KitText(ProfileTexts::cancel(scope.localizations().language())));
      })
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(0);
    auto* title = new KitText(options.title);
    title->setWrapping(true);
    // The style looks the theme up from the text widget itself each time it is asked, so it is not
    // fixed at construction.
    title->setStyle([title](const KitTheme&) { return AppThemeContext::textTheme(title).titleSmall; });
    column->addWidget(title);
    if (options.editor) {
        column->addSpacing(kEditorGap);
        column->addWidget(options.editor);
    }
    if (options.body) {
        auto* body = new KitText(*options.body);
        body->setWrapping(true);
        body->setStyle([body](const KitTheme&) { return AppThemeContext::textMuted(body).bodySmall; });
        column->addSpacing(kBodyGap);
        column->addWidget(body);
    }
    column->addSpacing(kButtonsGap);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(kBetweenButtons);
    _cancel = new KitButton(KitButton::Variant::outline, ProfileTexts::cancel(AppLocalizationsScope::languageAt(this)));
    _cancel->setOnPressed(std::move(options.onCancel));
    // Both buttons get a stretch of 1 and so share the row evenly.
    buttons->addWidget(_cancel, 1);
    // Holding takes precedence: with it set, the destructive option has no effect.
    if (options.holdToConfirm) {
        _hold = new HoldToConfirm(options.primaryLabel, std::move(options.onConfirm));
        buttons->addWidget(_hold, 1);
    } else {
        _primary = new KitButton(options.destructive ? KitButton::Variant::destructive : KitButton::Variant::primary,
                                 options.primaryLabel);
        _primary->setOnPressed(std::move(options.onConfirm));
        buttons->addWidget(_primary, 1);
    }
    column->addLayout(buttons);
    _block = new SettingsBlock(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_block);
    // Called directly because _busy already holds the option's value, and setBusy() would return
    // early on an equal one.
    applyBusy();
}

void SettingsQuestion::setBusy(bool busy)
{
    if (busy == _busy)
        return;
    _busy = busy;
    applyBusy();
}

void SettingsQuestion::applyBusy()
{
    _cancel->setEnabled(!_busy);
    // The hold control shows busy by itself. Returning here also keeps the code below from using
    // _primary, which is not made in this case.
    if (_hold) {
        _hold->setBusy(_busy);
        return;
    }
    _primary->setEnabled(!_busy);
    if (_busy && !_loader) {
        _loader = new WaveformLoader(kLoaderSize);
        _primary->setLeading(_loader);
    } else if (!_busy && _loader) {
        _primary->setLeading(nullptr);
    }
}

} // namespace qb
