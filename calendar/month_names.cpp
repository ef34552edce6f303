#include "calendar/month_names.hpp"

#include <cmath>

namespace kovra {

std::string_view monthNameOfReal(Real number, std::span<const std::string_view> table) {
    // Only an exact row number names a month; a fraction, 0, a number past the
    // table (or a NaN) names none, and then the text is empty rather than stale.
    const bool wholeRow = number >= 1 && number <= static_cast<int>(table.size()) &&
                          std::trunc(number.value()) == number.value();
    return wholeRow ? table[static_cast<std::size_t>(number) - 1] : std::string_view{};
}

}  // namespace kovra
