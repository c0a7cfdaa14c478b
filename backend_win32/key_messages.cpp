#include "backend_win32/key_messages.h"

#include <array>

#include "keyboard/windows_dead_keys.h"
#include "keyboard/windows_hooked_keys.h"
#include "keyboard/key_symbols.h"
#include "keyboard/windows_key_symbols.h"
#include "keyboard/windows_virtual_keys.h"

namespace {

constexpr std::uint32_t break_number = key_number::of_symbol(key_symbol::break_key);
constexpr std::uint32_t pause_number = key_number::of_symbol(key_symbol::pause);

bool is_press(UINT message)
{
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
}

// Bit 30 of a key-down message: the key was already down, so this is the
// system's repeat.
bool is_system_repeat(const MSG& message)
{
    return is_press(message.message) && (message.lParam & (1L << 30)) != 0;
}

KeyAction number_action(bool pressed, std::uint32_t number)
{
    KeyAction action;
    action.kind = pressed ? KeyAction::Kind::number_down : KeyAction::Kind::number_up;
    action.number = number;
    return action;
}

KeyAction event_action(bool pressed, KeySymbol symbol, wchar_t character)
{
    KeyAction action;
    action.event.pressed = pressed;
    action.event.symbol = symbol;
    action.event.unicode = static_cast<std::uint16_t>(character);
    return action;
}

// The characters translating a key-down message posted, taken off the queue
// in order, and whether one of them was a dead key's accent.
struct Typed {
    std::vector<wchar_t> characters;
    std::optional<wchar_t> dead_key;
};

Typed take_typed(const MSG& message)
{
    TranslateMessage(&message);
    Typed typed;
    MSG next{};
    while (PeekMessageW(&next, message.hwnd, WM_CHAR, WM_DEADCHAR, PM_REMOVE) ||
           PeekMessageW(&next, message.hwnd, WM_SYSCHAR, WM_SYSDEADCHAR, PM_REMOVE)) {
        const auto character = static_cast<wchar_t>(next.wParam);
        if (next.message == WM_DEADCHAR || next.message == WM_SYSDEADCHAR) {
            typed.dead_key = character;
        } else {
            typed.characters.push_back(character);
        }
    }
    return typed;
}

// The letter a layout composed with an accent, without the accent: the
// first character of its decomposition.
wchar_t base_letter(wchar_t composed)
{
    std::array<wchar_t, 8> parts{};
    const wchar_t source[] = {composed, 0};
    const int length = FoldStringW(MAP_COMPOSITE, source, 1, parts.data(), static_cast<int>(parts.size()));
    return length > 0 ? parts[0] : composed;
}

}  // namespace

bool is_key_message(UINT message)
{
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_KEYUP || message == WM_SYSKEYUP;
}

bool is_character_message(UINT message)
{
    return message == WM_CHAR || message == WM_SYSCHAR;
}

std::vector<KeyAction> KeyMessages::take(const MSG& message)
{
    const bool pressed = is_press(message.message);
    const VirtualKey code{static_cast<int>(message.wParam)};
    if (is_system_repeat(message)) return {};
    const HookedVirtualKey hooked = hooked_virtual_key(code);
    if (hooked.action == HookedKeyAction::swallow) return {};
    if (hooked.action == HookedKeyAction::key_number) return {number_action(pressed, hooked.key_number)};
    if (code == virtual_key::cancel) return {number_action(pressed, break_number)};
    if (code == virtual_key::pause) return {number_action(pressed, pause_number)};
    const KeySymbol symbol = key_symbol_of_key_message(code, message.lParam);
    if (!pressed) return {event_action(false, symbol, 0)};
    const Typed typed = take_typed(message);
    if (typed.dead_key) {
        dead_key_ = typed.dead_key;
        return {};
    }
    if (dead_key_ && !typed.characters.empty()) return compose_after_dead_key(typed.characters);
    // A key pressed with one character: its event carries it. Several
    // characters (a layout's ligature) follow as characters of their own.
    std::vector<KeyAction> actions{event_action(true, symbol, typed.characters.empty() ? 0 : typed.characters[0])};
    for (std::size_t i = 1; i < typed.characters.size(); ++i) {
        actions.push_back(event_action(true, key_symbol::none, typed.characters[i]));
    }
    return actions;
}

std::vector<KeyAction> KeyMessages::take_character(const MSG& message)
{
    return {event_action(true, key_symbol::none, static_cast<wchar_t>(message.wParam))};
}

// The layout has done its own composing by now: it typed the composed
// letter, or the accent and then the key's character. The table decides
// from the accent and the key's own character what is typed.
std::vector<KeyAction> KeyMessages::compose_after_dead_key(const std::vector<wchar_t>& typed)
{
    const wchar_t accent = *dead_key_;
    dead_key_.reset();
    wchar_t next = L' ';
    if (typed.size() >= 2 && typed[0] == accent) {
        next = typed[1];
    } else if (typed[0] != accent) {
        next = base_letter(typed[0]);
    }
    std::vector<KeyAction> actions;
    for (const char32_t character : compose_dead_key(accent, next)) {
        actions.push_back(event_action(true, key_symbol::none, static_cast<wchar_t>(character)));
    }
    return actions;
}
