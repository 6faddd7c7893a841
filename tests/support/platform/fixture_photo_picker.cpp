#include "support/platform/fixture_photo_picker.h"

namespace qb {

QCoro::Task<std::optional<QByteArray>> FixturePhotoPicker::pick(QWidget*)
{
    ++_picks;
    if (answers.isEmpty())
        co_return std::nullopt;
    co_return answers.takeFirst();
}

} // namespace qb
