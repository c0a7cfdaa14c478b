#include "backend_win32/raw_keys.h"

#include <algorithm>

namespace {

// The keyboard in the HID usage tables: generic desktop page, usage 6.
constexpr USHORT generic_desktop_page = 0x01;
constexpr USHORT keyboard_usage = 0x06;

bool register_keyboard(HWND window, DWORD flags)
{
    const RAWINPUTDEVICE device{generic_desktop_page, keyboard_usage, flags, window};
    return RegisterRawInputDevices(&device, 1, sizeof(device)) != FALSE;
}

bool reports_key(const RAWKEYBOARD& report, const PhysicalKey& key)
{
    // Pause comes as E1 1D 45; its first report carries VK_PAUSE.
    if (key.scan_code == 0) return report.VKey == key.virtual_key;
    const bool extended = (report.Flags & RI_KEY_E0) != 0;
    return report.MakeCode == key.scan_code && extended == key.extended && (report.Flags & RI_KEY_E1) == 0;
}

}  // namespace

bool RawKeys::listen(HWND window, std::span<const PhysicalKey> keys)
{
    count_ = std::min(keys.size(), most_keys);
    std::copy_n(keys.begin(), count_, keys_.begin());
    latches_.let_go_all();
    // Input sink: the reports come while other windows have the focus too.
    // Device notes: WM_INPUT_DEVICE_CHANGE when a keyboard comes or goes; a
    // system that refused them would still give the keys.
    return register_keyboard(window, RIDEV_INPUTSINK | RIDEV_DEVNOTIFY) || register_keyboard(window, RIDEV_INPUTSINK);
}

void RawKeys::stop()
{
    count_ = 0;
    register_keyboard(nullptr, RIDEV_REMOVE);
}

void RawKeys::take(HRAWINPUT input)
{
    RAWINPUT report{};
    UINT size = sizeof(report);
    if (GetRawInputData(input, RID_INPUT, &report, &size, sizeof(RAWINPUTHEADER)) == static_cast<UINT>(-1)) return;
    if (report.header.dwType != RIM_TYPEKEYBOARD) return;
    const bool press = (report.data.keyboard.Flags & RI_KEY_BREAK) == 0;
    for (std::size_t i = 0; i < count_; ++i) {
        if (reports_key(report.data.keyboard, keys_[i])) latches_.report(i, press);
    }
}

bool RawKeys::down(std::size_t index)
{
    return latches_.down(index);
}
