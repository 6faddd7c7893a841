#pragma once

#include "core/data/models/report_target.h"
#include "core/data/models/timestamp.h"

namespace qb {

// An unrecognised reason on the wire reads as other.
enum class ReportReason { harassment, spam, inappropriate, other };
template <> struct EnumNames<ReportReason> {
    static constexpr std::array<std::string_view, 4> names{"harassment", "spam", "inappropriate", "other"};
};

// A report a user filed against a share or a person.
struct ModerationReport {
    QString id;
    ReportTarget target;
    ReportReason reason = ReportReason::other;
    Timestamp createdAt; // local time

    static ModerationReport fromJson(const JsonValue& json);
    JsonValue toJson() const;

    bool operator==(const ModerationReport&) const = default;
};

size_t qHash(const ModerationReport& report, size_t seed = 0) noexcept;

} // namespace qb
