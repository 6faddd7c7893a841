/*
 * Puts one picker list, with its axis selector shown, into a settings page and loads it from the
 * API.
 */
#include "features/profile/screens/platform_picker/platform_picker_content.h"

#include "core/data/sources/remote/lark_moor_api.h"
#include "features/profile/screens/platform_picker/platform_picker_list.h"

#include <QVBoxLayout>

namespace qb {

PlatformPickerContent::PlatformPickerContent(std::shared_ptr<LarkMoorAPI> api, QWidget* parent)
    : SettingsBody({}, parent),
      _list(new PlatformPickerList({.load = [api] { return api->getPlatforms(); }, .showAxis = true}))
{
    // Goes in before the column's last item; in an empty column the index would be -1, which
    // appends.
    column()->insertWidget(column()->count() - 1, _list);
}

} // namespace qb
