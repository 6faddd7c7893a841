#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <optional>

class QWidget;

namespace qb {

// What a toast shows. Texts are plain. The icon and description views, when given, are the toast's.
struct KitToast {
    enum class Variant { plain, primary, destructive };
    static constexpr std::chrono::milliseconds standardDuration{5000};

    Variant variant = Variant::plain;
    QWidget* icon = nullptr;
    QString title;
    QString description;
    QWidget* descriptionView = nullptr;
    // None: it stays until dismissed.
    std::optional<std::chrono::milliseconds> duration = standardDuration;
};

class ToastView;

// The handle on a shown toast. dismiss() takes it away (a second call, or one after it timed out, does
// nothing); gone() is emitted once, however it went.
class ToastEntry : public QObject {
    Q_OBJECT
public:
    explicit ToastEntry(ToastView* view);

    bool isGone() const { return _gone; }
    void dismiss();
    ToastView* view() const;

Q_SIGNALS:
    void gone();

private:
    void markGone();

    QPointer<ToastView> _view;
    bool _gone = false;
};

} // namespace qb
