#include "features/mail/conversation/screens/compose_bar.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/haptics/haptic_feedback_helper.h"
#include "core/widgets/context_actions/themed_text.h"
#include "core/widgets/tappable_area.h"
#include "core/widgets/vibe/accessibility_hidden.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/lucide_glyphs.h"
#include "features/mail/conversation/screens/conversation_composer.h"
#include "features/mail/conversation/screens/outlined_pill.h"
#include "features/mail/mail_texts.h"

#include <QHBoxLayout>

namespace qb {

namespace {

constexpr char32_t kOwnThreadGlyph = LucideGlyph::bookmark;
constexpr char32_t kSendGlyph = LucideGlyph::send;
constexpr int kBarGlyphSize = 20;

} // namespace

ComposeBar::ComposeBar(Correspondent correspondent, QWidget* parent)
    : QWidget(parent), _correspondent(std::move(correspondent)),
      _glyph(new KitIcon(_correspondent.isSelf ? kOwnThreadGlyph : kSendGlyph, kBarGlyphSize)),
      _label(themedText({}, &AppThemeContext::textTheme, &TextTheme::titleSmall)),
      _theme(this, &ThemeScope::themeChanged,
             [this](ThemeScope& scope) { _glyph->setColor(scope.theme()->colorScheme.primary); }),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope& scope) {
          const Language language = scope.localizations().language();
          const QString text =
              _correspondent.isSelf ? MailTexts::sendToYourself(language) : MailTexts::sendTrack(language);
          _label->setText(text);
          area()->setAccessibleName(text);
      })
{
    auto* body = new QWidget;
    // The whole bar is the button: its highlight and ring go round the bar, not round the label.
    body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(20, 0, 20, 0);
    row->setSpacing(12);
    row->addWidget(_glyph, 0, Qt::AlignVCenter);
    row->addWidget(_label, 1, Qt::AlignVCenter);
    hideFromAccessibility(_glyph);
    _pill = new OutlinedPill(
        body, [this] { compose(); }, this);
}

TappableArea* ComposeBar::area() const
{
    return _pill->area();
}

QSize ComposeBar::sizeHint() const
{
    return {maxWidth, int(AppThemeContext::tapZone(this))};
}

void ComposeBar::resizeEvent(QResizeEvent*)
{
    _pill->setGeometry(rect());
}

void ComposeBar::compose()
{
    spawnDetached(HapticFeedbackHelper::lightImpact(), QStringLiteral("compose"));
    composeThenRefresh(this, _correspondent.isSelf ? ComposerIntent::toYourself()
                                                   : ComposerIntent::toCorrespondent(_correspondent.id));
}

} // namespace qb
