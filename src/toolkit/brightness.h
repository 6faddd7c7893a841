#pragma once

namespace qb {

enum class Brightness { light, dark };

} // namespace qb
