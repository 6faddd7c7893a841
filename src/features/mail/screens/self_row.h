#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "features/mail/models/correspondent.h"
#include "features/mail/screens/mail_list_row.h"

#include <functional>

namespace qb {

class CorrespondentAvatar;
class KitText;

// The user's own row of the mail book: "You", the last track sent to oneself, and its stamp. It has no
// context actions and never departs or shows a pin.
class SelfRow : public MailListRow {
    Q_OBJECT
public:
    using OnOpen = std::function<void(const Correspondent&)>;
    struct Fields {
        Correspondent correspondent;
        bool fresh = false;
        bool selected = false;
        OnOpen onOpen = {};
    };

    explicit SelfRow(Fields fields, QWidget* parent = nullptr);

    void apply(const Correspondent& correspondent, bool fresh, bool selected);

    CorrespondentAvatar* avatar() const { return _avatar; }
    KitText* summary() const { return _summary; }

private:
    void relabel();

    Correspondent _correspondent;
    bool _fresh;
    OnOpen _onOpen;
    CorrespondentAvatar* _avatar;
    KitText* _summary;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
