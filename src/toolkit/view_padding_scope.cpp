#include "toolkit/view_padding_scope.h"

#include <utility>

namespace qb {

ViewPaddingScope::ViewPaddingScope(QWidget* host, QMarginsF padding)
    : Scope(host, scopeName), _media{.padding = padding, .viewPadding = padding}
{
}

void ViewPaddingScope::setMedia(const Media& media)
{
    const Media old = std::exchange(_media, media);
    if (media.padding != old.padding || media.viewPadding != old.viewPadding)
        Q_EMIT paddingChanged();
    if (media.size != old.size)
        Q_EMIT sizeChanged();
    if (media.textScaler != old.textScaler)
        Q_EMIT textScalerChanged();
}

void ViewPaddingScope::setPadding(QMarginsF padding)
{
    Media media = _media;
    media.padding = padding;
    media.viewPadding = padding;
    setMedia(media);
}

QMarginsF ViewPaddingScope::of(const QWidget* from)
{
    const ViewPaddingScope* scope = maybeScopeOf<ViewPaddingScope>(from);
    return scope ? scope->padding() : QMarginsF();
}

ViewPaddingScope::Media ViewPaddingScope::mediaOf(const QWidget* from)
{
    const ViewPaddingScope* scope = maybeScopeOf<ViewPaddingScope>(from);
    return scope ? scope->media() : Media{};
}

} // namespace qb
