#pragma once

#include "core/app/theme/theme_scope.h"
#include "core/widgets/music_card/image_request.h"
#include "core/widgets/music_card/media_sizes.h"

#include <QWidget>
#include <optional>

namespace qb {

class KitAvatar;
class KitIcon;

struct UserAvatarOptions {
    std::optional<QString> imageUrl = {};
    bool ring = false;
    std::optional<char32_t> icon = {};
    bool iconOutline = false;
};

// A person's round avatar of one of the four sizes: the icon variant (an outlined or filled circle
// with an icon), or the kit avatar with the initials in the glyph style and the image from the image
// loader over them once it has decoded; an optional 2 px ring around either.
class UserAvatar : public QWidget {
    Q_OBJECT
public:
    UserAvatar(QString initials, UserAvatarSize size, UserAvatarOptions options = {}, QWidget* parent = nullptr);

    // Another person on the same avatar (the kit variant), as a new avatar of them would show.
    void setPerson(QString initials, std::optional<QString> imageUrl);

    KitAvatar* avatar() const { return _avatar; }
    KitIcon* icon() const { return _icon; }
    QWidget* ring() const { return _ring; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void loadImage(const QString& url);

    qreal _diameter;
    UserAvatarOptions _options;
    QString _initials;
    KitAvatar* _avatar = nullptr;
    KitIcon* _icon = nullptr;
    QWidget* _ring = nullptr;
    ImageRequestOwner _request{this};
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
