#pragma once

#include "core/app/l10n/app_localizations_scope.h"

#include <QWidget>

namespace qb {

class KitText;

// The reply line: a small reply icon and, muted on one line, "In reply to " and the media's name.
class ReplyContext : public QWidget {
    Q_OBJECT
public:
    explicit ReplyContext(QWidget* parent = nullptr);

    void setMediaName(const QString& name);
    KitText* text() const { return _text; }

private:
    void refresh();

    QString _name;
    KitText* _text;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
