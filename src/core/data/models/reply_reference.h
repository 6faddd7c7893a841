#pragma once

#include "json/json_type.h"

#include <QString>
#include <optional>

namespace qb {

// The letter that a letter answers, as library shares and conversation letters carry it under "replyTo".
struct ReplyReference {
    QString shareId;
    std::optional<QString> mediaName; // that letter's media name, as the back end keeps it

    static ReplyReference fromJson(const JsonValue& json);
    JsonValue toJson() const;

    // The owner's "replyTo": an object is read (and must hold "shareId"); anything else is no reference.
    static std::optional<ReplyReference> readFrom(const JsonValue& owner);
    // Adds "replyTo" to the owner's object when there is a reference.
    static void writeInto(JsonValue& owner, const std::optional<ReplyReference>& reference);

    bool operator==(const ReplyReference&) const = default;
};

size_t qHash(const ReplyReference& reference, size_t seed = 0) noexcept;

} // namespace qb
