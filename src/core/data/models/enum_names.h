#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <string_view>

namespace qb {

// Each wire enumeration specialises this with its value names in declaration order:
//   template<> struct EnumNames<Reaction> { static constexpr std::array<std::string_view, 4> names{…}; };
template <class E> struct EnumNames;

template <class E> QString toName(E value)
{
    const std::string_view name = EnumNames<E>::names[std::size_t(value)];
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// Exact, case-sensitive match of a value's name.
template <class E> std::optional<E> fromName(QStringView text)
{
    const auto& names = EnumNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (text == QLatin1String(names[i].data(), qsizetype(names[i].size())))
            return E(i);
    }
    return std::nullopt;
}

template <class E> std::optional<E> fromName(const QString& text)
{
    return fromName<E>(QStringView(text));
}

template <class E> std::optional<E> fromName(const std::optional<QString>& text)
{
    return text ? fromName<E>(QStringView(*text)) : std::nullopt;
}

template <class E> constexpr std::size_t enumCount()
{
    return EnumNames<E>::names.size();
}

} // namespace qb
