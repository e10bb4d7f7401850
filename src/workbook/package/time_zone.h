#pragma once

namespace hakohige {

// libzip turns the DOS time of every entry into local time while it reads
// the central directory. With TZ unset, glibc looks at /etc/localtime again
// on every conversion: one stat per entry, 10,000 for a workbook of 10,000
// sheets. Naming that very zone in TZ (":/etc/localtime") lets glibc read it
// once. Does nothing when TZ is set. Call at program start, before other
// threads exist, since it changes the environment.
void pin_local_time_zone();

}  // namespace hakohige
