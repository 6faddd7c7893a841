#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace qb {

struct Dependencies;

// One named start-up step: it creates or loads a service and keeps it in the container.
struct InitializationStep {
    QString name;
    std::function<QCoro::Task<>(std::shared_ptr<Dependencies>)> run;
};

using InitializationSteps = QList<InitializationStep>;

} // namespace qb
