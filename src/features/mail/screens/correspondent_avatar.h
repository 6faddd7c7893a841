#pragma once

#include "core/widgets/music_card/media_sizes.h"
#include "features/mail/models/correspondent.h"

#include <QWidget>

namespace qb {

class FreshDotBadge;
class PageHero;
class UserAvatar;

// A person's avatar in a book row: the row-size user avatar (the self glyph for the user's own row, else
// the initial of the shown name and the picture once it loads), flying as the hero of the conversation,
// marked when the row is fresh.
class CorrespondentAvatar : public QWidget {
    Q_OBJECT
public:
    CorrespondentAvatar(const Correspondent& correspondent, bool fresh, QWidget* parent = nullptr);

    void set(const Correspondent& correspondent, bool fresh);

    // The avatar of `size` alone, flying under the same tag (the conversation's capsule).
    static PageHero* heroOf(const Correspondent& correspondent, UserAvatarSize size);

    FreshDotBadge* badge() const { return _badge; }
    PageHero* hero() const { return _hero; }
    UserAvatar* avatar() const { return _avatar; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Look {
        QString tag;
        QString initials;
        std::optional<QString> imageUrl;
        bool self;
        bool operator==(const Look&) const = default;
    };
    static Look lookOf(const Correspondent& correspondent);
    static PageHero* heroFor(const Look& look, UserAvatarSize size);
    void build(const Look& look, bool fresh);

    Look _look;
    FreshDotBadge* _badge = nullptr;
    PageHero* _hero = nullptr;
    UserAvatar* _avatar = nullptr;
};

} // namespace qb
