#pragma once

#include "core/utils/files/private_temp_folder.h"
#include "json/json_type.h"

#include <QList>
#include <QString>

namespace qb {

// The REST contract that the mock back end answers, as one Markdown document for the people who build
// the production service. It is written from the route table itself, with every example answer computed
// by the route against a fresh lived world, so the examples come from the writers the client reads.
// Example times are normalised: two exports of one version are identical byte for byte. The prose is
// Russian.
class MockContract {
public:
    struct ChangelogEntry {
        int version = 0;
        QString date; // "YYYY-MM-DD"
        QString summary;

        bool operator==(const ChangelogEntry&) const = default;
    };

    static constexpr auto kFileName = "lark_moor_mock_api_contract.md";
    static constexpr auto kNormalizedDate = "2026-01-01T12:00:00.000Z";

    // The base the app config gives when no API origin is set; the caller passes the configured one.
    static QString defaultApiBaseUrl() { return QStringLiteral("https://api.invalid/api"); }

    // Newest first, v23 down to v1.
    static const QList<ChangelogEntry>& changelog();

    // The whole document; `apiBaseUrl` is the production base, ending in "/api". Builds its own route
    // table and worlds and touches no world the application uses.
    static QString markdown(const QString& apiBaseUrl = defaultApiBaseUrl());

    // A copy of `value` with every UTC time text ("…T…Z", fraction optional) replaced by
    // kNormalizedDate; release dates and times without "Z" stay.
    static JsonValue normalizeDates(const JsonValue& value);

    // Writes the document as kFileName into the user's private temporary folder and answers its path.
    // Throws PrivateTempFolderError.
    static QString exportFile(const QString& apiBaseUrl = defaultApiBaseUrl(),
                              const PrivateTempFolder& folder = PrivateTempFolder());
};

} // namespace qb
