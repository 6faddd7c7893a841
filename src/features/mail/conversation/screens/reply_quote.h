#pragma once

#include "core/app/theme/theme_scope.h"
#include "core/data/models/language.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace qb {

class AlbumArt;
class KitText;
class TappableArea;

// The quote at the top of a reply: a 3 by 32 rule, the answered letter's artwork when there is one, and
// "In reply to" over its media name when that is known. The whole row taps, with corner radius 12.
class ReplyQuote : public QWidget {
    Q_OBJECT
public:
    ReplyQuote(std::optional<QString> mediaName, std::optional<QString> artworkUrl, std::function<void()> onTap,
               Language language, QWidget* parent = nullptr);

    TappableArea* area() const { return _area; }
    AlbumArt* art() const { return _art; }
    KitText* nameText() const { return _name; }

private:
    class Rule;

    AlbumArt* _art = nullptr;
    KitText* _name = nullptr;
    TappableArea* _area;
};

} // namespace qb
