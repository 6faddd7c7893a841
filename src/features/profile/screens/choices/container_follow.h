#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QWidget;

namespace qb {

class ControllerBase;
struct Dependencies;

// The theme and the language are the container's controllers, not scopes: a view follows one once it
// stands below the container, calling `apply` on each of its states.
class ContainerFollow : public QObject {
    Q_OBJECT
public:
    using Pick = std::function<std::shared_ptr<ControllerBase>(const Dependencies&)>;

    ContainerFollow(QWidget* view, Pick pick, std::function<void()> apply);

    // The followed controller, once reached.
    ControllerBase* controller() const { return _controller.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reach();

    QWidget* _view;
    Pick _pick;
    std::function<void()> _apply;
    std::shared_ptr<ControllerBase> _controller;
};

} // namespace qb
