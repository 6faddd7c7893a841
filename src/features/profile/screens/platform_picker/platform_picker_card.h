#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/data/models/platform.h"
#include "core/widgets/sheets/app_sheet_body.h"
#include "features/profile/screens/platform_picker/platform_picker_list.h"
#include "toolkit/scope.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <functional>

namespace qb {

class SheetCardHeader;

// The sheet that asks where the user listens: its heading, then the services on the listening axis
// alone; the service once written closes the sheet with it.
class PlatformPickerCard : public AppSheetBody {
    Q_OBJECT
public:
    static constexpr int inset = 24;

    PlatformPickerCard(PlatformPickerList::Load load, std::function<void(const Platform&)> onChosen,
                       QWidget* parent = nullptr);

    SheetCardHeader* header() const { return _header; }
    PlatformPickerList* list() const { return _list; }

private:
    SheetCardHeader* _header;
    PlatformPickerList* _list;
    ScopeLink<AppLocalizationsScope> _texts;
};

// Shows the card over the frame above `context`; the chosen platform, or none when the sheet is
// dismissed. Media opening asks through it once it is installed at start.
[[nodiscard]] QCoro::Task<std::optional<Platform>> askPrimaryPlatform(QPointer<QWidget> context);

} // namespace qb
