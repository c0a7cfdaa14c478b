/*
 * Looks up the default keys in action order; every name must be known to find_named_key.
 */
#include "app/global_key_choice.h"

GlobalKeySet default_global_keys()
{
    constexpr std::array<std::string_view, global_action_count> names{"up", "down", "left", "right", "kp3", "kpperiod"};
    GlobalKeySet keys{};
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = *find_named_key(names[i]);
    return keys;
}
