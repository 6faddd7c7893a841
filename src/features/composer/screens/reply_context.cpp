/*
 * Lays out the reply icon and a text made of a translated prefix and the media's name. A new name
 * or a new language leads to the same refresh, which writes the whole line again.
 */
#include "features/composer/screens/reply_context.h"

#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_text.h"
#include "features/composer/composer_texts.h"
#include "features/composer/screens/composer_glyphs.h"

#include <QHBoxLayout>

namespace qb {

ReplyContext::ReplyContext(QWidget* parent)
    : QWidget(parent),
      _text(new KitText({}, [this](const KitTheme&) { return AppThemeContext::textMuted(this).bodyMedium; })),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope&) { refresh(); })
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new KitIcon(ComposerGlyphs::reply, 14), 0, Qt::AlignVCenter);
    // The stretch of 1 gives the text all the width the icon leaves.
    row->addWidget(_text, 1, Qt::AlignVCenter);
}

void ReplyContext::setMediaName(const QString& name)
{
    if (name == _name)
        return;
    _name = name;
    refresh();
}

void ReplyContext::refresh()
{
    // Without localisations the name is only stored; the link's callback writes the line once they
    // arrive.
    if (const AppLocalizationsScope* texts = _texts.get()) {
        _text->setText(ComposerTexts::inReplyTo(texts->localizations().language()) + _name);
        _text->updateGeometry();
    }
}

} // namespace qb
