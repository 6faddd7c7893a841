#pragma once

#include <QString>
#include <exception>
#include <memory>

class QWidget;

namespace qb {

class ToastEntry;

// The text of a failed operation's toast: the review sentence when the back end rejected the user's text
// in moderation (`cause` an ApiError with code contentRejected), the caller's message otherwise.
QString errorToastText(const QWidget* from, const QString& message, const std::exception* cause);

// Shows that text as the kit's destructive toast for the standard time, on the toaster above `from`.
std::shared_ptr<ToastEntry> showErrorToast(const QWidget* from, const QString& message,
                                           const std::exception* cause = nullptr);

} // namespace qb
