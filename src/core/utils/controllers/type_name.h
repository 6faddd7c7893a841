#pragma once

#include <QString>
#include <typeinfo>

namespace qb {

// The unqualified name of a type as written in code: "MailStateController" for qb::MailStateController.
QString shortTypeName(const std::type_info& type);

} // namespace qb
