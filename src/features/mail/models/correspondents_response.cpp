/*
 * Splits a flat list of rows into the user's own row and the friends, and joins them again for
 * JSON. Writing puts the own row first, so its received position is not kept: A, self, B is
 * written as self, A, B.
 */
#include "features/mail/models/correspondents_response.h"

#include "json/format_error.h"

#include <algorithm>

namespace qb {

CorrespondentsResponse CorrespondentsResponse::fromItems(const QList<Correspondent>& items)
{
    const auto self = std::find_if(items.begin(), items.end(), [](const Correspondent& c) { return c.isSelf; });
    // An empty list ends here too, and the check must precede the dereference below.
    if (self == items.end())
        throw FormatError(QStringLiteral("correspondents items must contain the self row"));
    CorrespondentsResponse response{*self, {}};
    std::copy_if(items.begin(), items.end(), std::back_inserter(response.friends),
                 [](const Correspondent& c) { return !c.isSelf; });
    return response;
}

JsonValue CorrespondentsResponse::toJson() const
{
    JsonValue items = JsonValue::array();
    items.push_back(self.toJson());
    for (const auto& friendRow : friends)
        items.push_back(friendRow.toJson());
    JsonValue json = JsonValue::object();
    json["items"] = std::move(items);
    return json;
}

} // namespace qb
