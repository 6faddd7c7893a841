#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/widgets/scroll/departing_row.h"
#include "features/mail/models/correspondent.h"

#include <functional>

namespace qb {

class ContextActionsRegion;
class CorrespondentAvatar;
class EventLine;
class MailListRow;

// A friend's row of the mail book: the avatar, the shown name, the last event and its stamp (or the day
// the friendship began), the pin when pinned. A secondary click or a long press offers the friend's
// actions; after a block the row folds away.
class CorrespondentRow : public DepartingRow {
    Q_OBJECT
public:
    using OnCorrespondent = std::function<void(const Correspondent&)>;
    struct Fields {
        Correspondent correspondent;
        bool selected = false;
        OnCorrespondent onOpen = {};
        OnCorrespondent onSendTrack = {};
        bool fresh = false;
        bool departing = false;
    };

    explicit CorrespondentRow(Fields fields, QWidget* parent = nullptr);

    void apply(const Correspondent& correspondent, bool selected, bool fresh, bool departing);

    const Correspondent& correspondent() const { return _correspondent; }
    MailListRow* row() const { return _row; }
    ContextActionsRegion* region() const { return _region; }
    CorrespondentAvatar* avatar() const { return _avatar; }
    EventLine* eventLine() const { return _line; }

private:
    void relabel();

    Correspondent _correspondent;
    bool _fresh;
    OnCorrespondent _onOpen;
    OnCorrespondent _onSendTrack;
    ContextActionsRegion* _region;
    MailListRow* _row;
    CorrespondentAvatar* _avatar;
    EventLine* _line;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
