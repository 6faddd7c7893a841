#pragma once

#include <QString>

namespace qb {

// The shell's tabs in their order: library, mail, profile.
class ShellTab {
public:
    enum Value { library, mail, profile };
    static constexpr int kCount = profile + 1;

    constexpr ShellTab(Value value) : _value(value) {}
    constexpr Value value() const { return _value; }
    constexpr int index() const { return _value; }
    constexpr bool operator==(const ShellTab&) const = default;

    // Past the last tab: profile; below the first: library.
    static constexpr ShellTab byIndex(int index)
    {
        return ShellTab(index <= 0 ? library : index >= profile ? profile : Value(index));
    }

    QString name() const;
    // "ShellTab.<name>"
    QString toString() const;

private:
    Value _value;
};

} // namespace qb
