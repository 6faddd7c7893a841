#pragma once

#include <QCoroTask>
#include <QString>
#include <QVariant>
#include <functional>

namespace qb {

// One call on a method channel. Arguments are plain values: maps with string keys, lists, texts,
// booleans and numbers (doubles).
struct MethodCall {
    QString method;
    QVariant arguments;
};

// Answers the calls that arrive at one end of a channel. Throwing ChannelError answers with an error.
using MethodCallHandler = std::function<QCoro::Task<QVariant>(MethodCall)>;

// The two ends of a channel: the application's and the native host's.
enum class ChannelEnd { application, host };

} // namespace qb
