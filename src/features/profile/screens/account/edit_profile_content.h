#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/widgets/music_card/art_light.h"
#include "core/widgets/music_card/user_avatar.h"
#include "core/widgets/states/waveform_loader.h"
#include "core/widgets/tappable_area.h"
#include "features/profile/scope/profile_scope.h"
#include "features/profile/screens/settings_body.h"
#include "toolkit/scope.h"

#include <QByteArray>
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <utility>

class QGridLayout;
class QVBoxLayout;

namespace qb {

class ArtLight;
class ConfirmTile;
class EditTile;
class KitText;
class KitTile;
class TappableArea;
class TimedAnimation;
class UserAvatar;
struct UpdateProfileRequest;

// Moderation's mark on a part of the profile: why it was removed, and where to write if that is wrong.
class RemovedMark : public QWidget {
    Q_OBJECT
public:
    RemovedMark(const QString& text, bool centred, Language language, QWidget* parent = nullptr);

    KitText* text() const { return _text; }
    KitText* support() const { return _support; }

private:
    KitText* _text;
    KitText* _support;
};

// The account's photo: the avatar (a round tap target that picks a new photo) over its glow, then the
// photo actions, or a loader while a photo operation runs, and moderation's mark when it was removed.
class AccountPhotoView : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal glowOpacity = 0.35;
    static constexpr int glowMs = 300;

    struct Inputs {
        QString name;
        std::optional<QString> removedReason;
        std::optional<QByteArray> bytes;
        std::optional<QString> avatarUrl;
        bool busy = false;
        bool operator==(const Inputs&) const = default;
    };

    AccountPhotoView(std::function<void()> onPick, std::function<void()> onRemove, QWidget* parent = nullptr);

    void apply(const Inputs& inputs, Language language);

    const Inputs& inputs() const { return _inputs; }
    TappableArea* avatarArea() const { return _area; }
    UserAvatar* avatar() const { return _avatar; }
    ArtLight* light() const { return _light; }
    TappableArea* changeAction() const { return _change; }
    TappableArea* removeAction() const { return _remove; }
    WaveformLoader* loader() const { return _loader; }
    RemovedMark* removedMark() const { return _mark; }

private:
    void rebuildAvatar(const Inputs& inputs, bool wasBusy);
    void glowTo(qreal opacity);

    std::function<void()> _onPick;
    Inputs _inputs;
    bool _shaped = false;
    QVBoxLayout* _column;
    QWidget* _avatarSlot;
    QPointer<TappableArea> _area;
    QPointer<UserAvatar> _avatar;
    QPointer<ArtLight> _light;
    QWidget* _actions;
    // Where the actions stand, and the loader in their stead.
    QGridLayout* _actionPlace = nullptr;
    TappableArea* _change;
    TappableArea* _remove;
    KitText* _changeText;
    KitText* _removeText;
    QPointer<WaveformLoader> _loader;
    QPointer<RemovedMark> _mark;
    TimedAnimation* _glow;
};

// The account page: the photo, the display name and username, how the user signs in, signing out and
// deleting the account. It follows the profile; its photo flags and the tiles' editors survive each
// change of it.
class EditProfileContent : public SettingsBody {
    Q_OBJECT
public:
    explicit EditProfileContent(QWidget* parent = nullptr);

    AccountPhotoView* photo() const { return _photo; }
    EditTile* nameTile() const { return _name; }
    EditTile* usernameTile() const { return _username; }
    KitTile* identityTile() const { return _identity; }
    ConfirmTile* signOutTile() const { return _signOut; }
    ConfirmTile* deleteTile() const { return _delete; }
    bool photoBusy() const { return _photoBusy; }
    bool deleting() const { return _deleting; }

private:
    void apply();
    QCoro::Task<> _pickImage();
    QCoro::Task<> _upload(QByteArray bytes);
    QCoro::Task<> _removePhoto();
    QCoro::Task<std::optional<QString>> _saveName(QString text);
    QCoro::Task<std::optional<QString>> _saveUsername(QString text);
    QCoro::Task<std::optional<QString>> _write(UpdateProfileRequest request, Language language);
    QCoro::Task<> _deleteAccount();
    void applyIdentity(const std::optional<UserProfile>& profile, Language language);
    void buildGroups(Language language);

    std::optional<QByteArray> _pending;
    std::optional<std::pair<QByteArray, QString>> _uploaded;
    bool _photoBusy = false;
    bool _deleting = false;

    AccountPhotoView* _photo;
    QWidget* _fields;
    EditTile* _name;
    EditTile* _username;
    KitTile* _identity;
    KitText* _identityTitle;
    KitText* _identitySubtitle;
    ConfirmTile* _signOut;
    ConfirmTile* _delete;
    QWidget* _identityGroup = nullptr;
    QWidget* _deleteGroup = nullptr;
    Language _groupsLanguage = Language::en;
    ScopeLink<ProfileScope> _profile;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
