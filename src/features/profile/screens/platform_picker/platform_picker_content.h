#pragma once

#include "features/profile/screens/settings_body.h"

#include <memory>

namespace qb {

class LarkMoorAPI;
class PlatformPickerList;

// The music app page: the services on both axes.
class PlatformPickerContent : public SettingsBody {
    Q_OBJECT
public:
    explicit PlatformPickerContent(std::shared_ptr<LarkMoorAPI> api, QWidget* parent = nullptr);

    PlatformPickerList* list() const { return _list; }

private:
    PlatformPickerList* _list;
};

} // namespace qb
