#pragma once

#include "core/data/models/language.h"
#include "core/data/models/user_profile.h"
#include "core/widgets/music_card/art_light.h"
#include "core/widgets/music_card/user_avatar.h"
#include "features/profile/screens/settings_door.h"

#include <QPointer>
#include <optional>

namespace qb {

class TimedAnimation;

// The account's door at the top of the profile tab: the avatar with its ring (and the artwork's glow,
// brighter while the tile is hovered or pressed), the name, and the username after an at sign.
class IdentityTile : public SettingsDoor {
    Q_OBJECT
public:
    static constexpr qreal litOpacity = 1.0;
    static constexpr qreal restOpacity = 0.35;

    explicit IdentityTile(std::function<void()> onPress, QWidget* parent = nullptr);

    void apply(const std::optional<UserProfile>& profile, Language language);
    bool lit() const { return _lit; }
    const QString& initial() const { return _initial; }
    UserAvatar* avatar() const { return _avatar; }
    ArtLight* light() const { return _light; }

private:
    void setLit(bool lit);

    bool _lit = false;
    QString _initial;
    std::optional<QString> _avatarUrl;
    bool _shaped = false;
    QPointer<UserAvatar> _avatar;
    QPointer<ArtLight> _light;
    TimedAnimation* _glow;
};

} // namespace qb
