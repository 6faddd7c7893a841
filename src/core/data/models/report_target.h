#pragma once

#include "core/data/models/enum_names.h"
#include "json/json_type.h"

#include <QString>

namespace qb {

// An unrecognised kind on the wire reads as share.
enum class ReportTargetKind { share, user };
template <> struct EnumNames<ReportTargetKind> {
    static constexpr std::array<std::string_view, 2> names{"share", "user"};
};

// What a moderation report is filed against: a share or a person, by id.
struct ReportTarget {
    ReportTargetKind kind = ReportTargetKind::share;
    QString id;

    static ReportTarget fromJson(const JsonValue& json);
    JsonValue toJson() const;

    bool operator==(const ReportTarget&) const = default;
};

size_t qHash(const ReportTarget& target, size_t seed = 0) noexcept;

} // namespace qb
