// The library's version: the program's, "4.0.0".
#pragma once

#include <string_view>

#include "kovra/export.hpp"

namespace kovra {

KOVRA_API std::string_view version() noexcept;

}  // namespace kovra
