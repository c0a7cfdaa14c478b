// The card's global keys for the application thread: raw input through the
// main thread's window (raw_keys.h), with the focus watched meanwhile
// (focus_watch.h). Should Windows refuse the registration,
// the keys' virtual keys are asked of the system-wide key state instead,
// where a tap between polls can be missed and Num Lock changes the keypad.

#include <algorithm>
#include <memory>
#include <vector>

#include "backend_win32/win32_back_end.h"
#include "platform/program.h"

namespace {

// The application thread's own: which keys it listens for, and how.
struct Listened {
    std::vector<PhysicalKey> keys;
    bool raw = false;
};

}  // namespace

GlobalKeyHooks Win32BackEnd::global_keys()
{
    auto listened = std::make_shared<Listened>();
    const auto listen = [this, listened](std::span<const PhysicalKey> keys) {
        listened->keys.assign(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(std::min(keys.size(), RawKeys::most_keys)));
        bool registered = false;
        // The window is the main thread's; once the shutdown began nothing
        // listens any more.
        mailbox_run(program_->mailbox, [&] {
            if (keys.empty()) {
                raw_keys_.stop();
                focus_watch_.stop();
            } else {
                registered = raw_keys_.listen(window_, keys);
                focus_watch_.start(window_, raw_keys_);
            }
        });
        listened->raw = registered;
    };
    const auto down = [this, listened](const PhysicalKey& key) {
        const auto found = std::ranges::find(listened->keys, key);
        if (found == listened->keys.end()) return false;
        if (listened->raw) return raw_keys_.down(static_cast<std::size_t>(found - listened->keys.begin()));
        return (GetAsyncKeyState(key.virtual_key) & 0x8000) != 0;
    };
    return {listen, down};
}
