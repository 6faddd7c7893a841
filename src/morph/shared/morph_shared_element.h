#pragma once

#include "toolkit/scope.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace qb {

class SharedSideScope;

// How the travelling copy of a shared element fades; `none` keeps it opaque.
enum class MorphSharedFade { none };

// "MorphSharedFade.none"
QString toString(MorphSharedFade fade);

// A small view that stands on both sides of a flight. While the flight animates, a copy of it travels
// straight from its place in the source content to its place in the target content, and the element
// itself hides on the target side. Outside a flight it is simply its child.
class MorphSharedElement : public QWidget {
    Q_OBJECT
public:
    // Takes `child` and lays it out over the whole element.
    MorphSharedElement(QString id, MorphSharedFade fade, QWidget* child, QWidget* parent = nullptr);
    ~MorphSharedElement() override;

    const QString& id() const { return _id; }
    MorphSharedFade fade() const { return _fade; }
    QWidget* child() const { return _child; }

    // Hides the element (its look only; layout and input stay), whatever its side.
    void setConcealed(bool concealed);
    bool isConcealed() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onSide(SharedSideScope& side);
    void applyFrame();

    QString _id;
    MorphSharedFade _fade;
    QPointer<QWidget> _child;
    QPointer<SharedSideScope> _side;
    ScopeLink<SharedSideScope> _link;
};

} // namespace qb
