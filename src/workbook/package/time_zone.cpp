/*
 * Points TZ at the system zone file, then has tzset() apply it.
 */
#include "workbook/package/time_zone.h"

#include <cstdlib>
#include <ctime>

namespace hakohige {

void pin_local_time_zone() {
  if (std::getenv("TZ") != nullptr) return;
  ::setenv("TZ", ":/etc/localtime", 0);
  ::tzset();
}

}  // namespace hakohige
