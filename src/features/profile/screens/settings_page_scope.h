#pragma once

#include "toolkit/scope.h"

#include <QString>

namespace qb {

// What a settings page tells the parts of its frame below it: its title in the texts in force and
// whether its back button shows. Each is its own aspect, signalled only when it changes.
class SettingsPageScope : public Scope {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "SettingsPage";

    SettingsPageScope(QWidget* host, QString title, bool showsBack);

    const QString& title() const { return _title; }
    bool showsBack() const { return _showsBack; }
    void setTitle(const QString& title);
    void setShowsBack(bool showsBack);

    // The nearest scope, or none.
    static SettingsPageScope* maybeOf(const QWidget* from) { return maybeScopeOf<SettingsPageScope>(from); }

Q_SIGNALS:
    void titleChanged();
    void showsBackChanged();

private:
    QString _title;
    bool _showsBack;
};

} // namespace qb
