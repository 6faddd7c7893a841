#include "core/utils/controllers/type_name.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace qb {

QString shortTypeName(const std::type_info& type)
{
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           std::free);
    const QString full = QString::fromUtf8(status == 0 && demangled ? demangled.get() : type.name());
    // Drop the namespaces: everything up to the last "::" outside template arguments.
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < full.size(); ++i) {
        const QChar c = full.at(i);
        if (c == QLatin1Char('<') || c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char('>') || c == QLatin1Char(')'))
            --depth;
        else if (depth == 0 && c == QLatin1Char(':') && i + 1 < full.size() && full.at(i + 1) == QLatin1Char(':'))
            start = i + 2;
    }
    return full.mid(start);
}

} // namespace qb
