#pragma once

namespace qb {

// Where a lab preview of loading stands: before anything, waiting, or at one of its two endings.
enum class LabFeedbackPhase { ready, loading, success, failure };

} // namespace qb
