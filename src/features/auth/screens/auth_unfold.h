#pragma once

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QVariantAnimation;

namespace qb {

class ContentEffect;

// Folds a notice in and out of a column: a child keyed by a value unfolds from its top edge while it
// fades in (200 ms, ease-out cubic), and the one it replaces folds up while it fades out (ease-in cubic);
// children in transition are stacked centred on each other. The same key again keeps the child as it is.
class AuthUnfold : public QWidget {
    Q_OBJECT
public:
    static constexpr int durationMs = 200;
    using Make = std::function<QWidget*()>;

    explicit AuthUnfold(QMargins padding = {}, QWidget* parent = nullptr);
    ~AuthUnfold() override;

    // Shows what `make` builds, keyed by `key` (made only when the key changes); none folds everything away.
    void show(std::optional<QString> key, const Make& make);

    // The key shown: "auth_unfold_none" with no child.
    QString key() const;
    // The child shown for the key (not one folding away), or null.
    QWidget* child() const;
    bool settled() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Part {
        QPointer<QWidget> box;
        QPointer<QWidget> child;
        ContentEffect* fade = nullptr;
        QVariantAnimation* animation = nullptr;
        double factor = 0;
        bool leaving = false;
    };

    int naturalHeight(const Part& part, int width) const;
    void place();
    void leave(Part& part);

    QMargins _padding;
    std::optional<QString> _key;
    QList<Part*> _parts;
};

} // namespace qb
