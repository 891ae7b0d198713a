// Linked with the program's own main into a yardstick for heartbeat.sh: the
// same program, but its heartbeat never stops, as before it learned to.
#include "util/HeartbeatPolicy.h"

namespace {
const bool steady = [] {
    HeartbeatPolicy::SetNeverStop(true);
    return true;
}();
} // namespace
