/*
 * Turns the messages Qt hands to its message handler into log lines, and counts the entered
 * captures. The count is shared by the whole process, while the tags come from the operation
 * current when the message arrives.
 */
#include "core/utils/logging/print_capture.h"

#include "core/utils/controllers/operation_context.h"
#include "core/utils/logging/log.h"

#include <atomic>

namespace qb {

namespace {

// Qt calls the message handler on whichever thread prints.
std::atomic<int> g_depth{0};

} // namespace

PrintCapture::PrintCapture()
{
    // A count rather than a flag, so captures can nest: leaving the inner of two goes from 2 to 1
    // and entered() stays true.
    g_depth.fetch_add(1, std::memory_order_relaxed);
}

PrintCapture::~PrintCapture()
{
    g_depth.fetch_sub(1, std::memory_order_relaxed);
}

bool PrintCapture::entered()
{
    return g_depth.load(std::memory_order_relaxed) > 0;
}

QVariantMap PrintCapture::currentTags()
{
    const auto context = OperationContext::current();
    if (!context)
        return {};
    return {{QStringLiteral("controller"), context->controllerName}, {QStringLiteral("operation"), context->name}};
}

void routeQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QLatin1String category(context.category ? context.category : "");
    // Drops only the debug chatter of this category and its subcategories; their warnings are
    // still logged.
    if (category.startsWith(QLatin1String("qt.httpserver")) && type == QtDebugMsg)
        return;
    // Fatal messages need only logging here, as Qt itself aborts once the handler returns.
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
        Log::warning(QStringLiteral("[Qt] ") + message);
        return;
    }
    Log::info(QStringLiteral("[Qt] ") + message, PrintCapture::entered() ? PrintCapture::currentTags() : QVariantMap());
}

} // namespace qb
