// The KOVRA library: dates of the Egyptian civil calendar and its
// neighbours, read, converted and described as the kovra command does.
//
//   #include <kovra/kovra.hpp>
//   find_package(kovra) and target_link_libraries(... kovra::kovra), or
//   pkg-config --cflags --libs kovra.
#pragma once

#include "kovra/calendars.hpp"
#include "kovra/dates.hpp"
#include "kovra/record.hpp"
#include "kovra/result.hpp"
#include "kovra/tables.hpp"
#include "kovra/version.hpp"
