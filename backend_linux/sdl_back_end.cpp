/*
 * Joins the parts of the back end: most methods pass straight on to the X11, bell and start-up
 * functions, while the wake-ups, the key hooks and the fault handler share `wake_`. start() comes
 * first, since it opens that signal and settles the scale that windowed_scale() returns. What is
 * handed out here points into this object, which therefore has to outlive its users.
 */
#include "backend_linux/sdl_back_end.h"

#include <SDL.h>
#include <pthread.h>

#include <cstdlib>
#include <memory>

#include "backend_linux/bell.h"
#include "backend_linux/x11_dialog.h"
#include "backend_linux/x11_global_keys.h"
#include "backend_linux/x11_key_state.h"
#include "platform/program.h"

bool SdlBackEnd::start(std::string& why)
{
    if (!start_sdl()) {
        why = SDL_GetError();
        return false;
    }
    // Registered only once SDL runs, so a failed start leaves no exit handler behind.
    std::atexit(SDL_Quit);
    x11_end_process_on_lost_display();
    // The result is not needed: with the counter at -1, wait_for_work() caps its sleeps at 16 ms.
    wake_signal_open(wake_);
    // Also gives `video_` its work area, which open_surface() applies to a windowed window, so
    // this precedes the first one.
    windowed_ = x11_windowed_scale(window_choice_, video_);
    video_.keep_on_top(window_choice_.on_top);
    return true;
}

MainThreadWake SdlBackEnd::main_thread_wake()
{
    return {wake_signal_raise, &wake_};
}

MainThreadWake SdlBackEnd::frame_wake()
{
    return {wake_signal_raise_soon, &wake_};
}

int SdlBackEnd::bind_key_state(KeyStateQuery& query)
{
    // Each thread's binding lives as long as its query.
    auto binding = std::make_shared<KeyStateBinding>();
    const int result = key_state_bind(*binding);
    // Copies of the query share one binding through the pointer, and the last copy frees it. On a
    // non-zero result `query` stays as the caller left it.
    if (result == 0) query = [binding](VirtualKey virtual_key) { return key_state_query(*binding, virtual_key); };
    return result;
}

GlobalKeyHooks SdlBackEnd::global_keys()
{
    return {[this](std::span<const PhysicalKey> listened) {
                global_keys_.listen(listened);
                // The main thread watches the new connection from its next sleep on.
                wake_signal_raise(&wake_);
            },
            [this](const PhysicalKey& key) { return global_keys_.down(key); }};
}

void SdlBackEnd::set_up_key_events()
{
    // SDL 1.2 over SDL2 would go on repeating a key after its release.
    SDL_EnableKeyRepeat(0, 0);
    // Without this, SDL 1.2 leaves the character field of its key events at zero.
    SDL_EnableUNICODE(1);
}

void SdlBackEnd::set_icon()
{
    set_window_icon();
}

void SdlBackEnd::set_caption(const Text& caption)
{
    SDL_WM_SetCaption(caption.c_str(), caption.c_str());
}

std::vector<DisplayMode> SdlBackEnd::full_screen_modes()
{
    return sdl_full_screen_modes();
}

void SdlBackEnd::install_fault_handler()
{
    install_sigfpe_handler(program_->recorded_fault, program_->application_done, wake_);
}

void SdlBackEnd::enter_application_thread()
{
    mark_application_thread();
}

void SdlBackEnd::name_this_thread(const char* name)
{
    // Linux takes at most 15 characters here; a longer name is refused and the thread keeps its
    // old one.
    pthread_setname_np(pthread_self(), name);
}

MessageBoxResult SdlBackEnd::message_box(const std::string& body, const std::string& caption,
                                         DialogButtons buttons)
{
    return x11_message_box(body, caption, buttons);
}

void SdlBackEnd::cancel_message_boxes()
{
    x11_message_box_cancel_all();
}

void SdlBackEnd::ring_bell(const Sleeper& sleep, const std::function<void()>& open_audio)
{
    bell_ring(sleep, open_audio);
}

void SdlBackEnd::open_audio()
{
    bell_open_audio();
}

void SdlBackEnd::close_window()
{
    SDL_ShowCursor(SDL_DISABLE);
}
