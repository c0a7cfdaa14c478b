#pragma once
// What a back end does for the program that only its operating system can:
// the window system, the window and its events, the main thread's sleep, the
// key-state query, message boxes, the bell, and the application thread's
// floating-point set-up. Everything else the program does (platform/program.h)
// is the same on every system and written once.

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "keyboard/global_key_names.h"
#include "keyboard/windows_virtual_keys.h"
#include "os/standard_text.h"
#include "platform/dialog_model.h"
#include "platform/main_loop.h"
#include "platform/main_thread_wake.h"
#include "platform/message_box_result.h"
#include "platform/timer.h"
#include "presentation/presenter.h"
#include "presentation/window_choice.h"
#include "values/text.h"

struct Program;

// The key-state query of one thread: a Windows virtual-key code's state as
// GetKeyState gives it (bit 15 down, bit 0 toggled).
using KeyStateQuery = std::function<std::int16_t(VirtualKey virtual_key)>;

// The card's global keys for one thread (PlatformHooks::listen_global_keys
// and global_key_down in platform/runtime.h).
struct GlobalKeyHooks {
    std::function<void(std::span<const PhysicalKey> keys)> listen;
    std::function<bool(const PhysicalKey& key)> down;
};

class BackEnd : public MainLoopHost {
public:
    // What the program has to tell the user outside its window and dialogs,
    // in UTF-8: on the main thread before the window opens (its help, its
    // version, why it cannot start), and a critical error once the shutdown
    // began. On standard output or standard error; a back end whose users
    // may have neither shows it where they look.
    virtual void tell_user(StandardStream stream, std::string_view text) { standard_write(stream, text); }

    // Main thread, at start-up, in this order. False when the window system
    // cannot start; `why` then says what the system said.
    virtual bool start(std::string& why) = 0;
    // From now on the back end serves `program`: its events go to the
    // program's keyboard layer, and a fault is recorded in it.
    void attach(Program& program) { program_ = &program; }
    // How the other threads (and a fault) wake the main thread.
    virtual MainThreadWake main_thread_wake() = 0;
    // How the application thread wakes it for a frame it handed over just
    // before it sleeps: where the system allows, a moment later, once it
    // sleeps, so the main thread does not take the processor from it.
    virtual MainThreadWake frame_wake() { return main_thread_wake(); }
    // The application thread's sleep until a tick time, to a fraction of a
    // millisecond (the frame limiter's); empty where the tick counter has
    // whole milliseconds only.
    virtual TickSleeper fine_sleep() { return {}; }
    // The application thread's other sleeps, where the system's own would
    // not keep their time; empty: the standard sleep.
    virtual Sleeper precise_sleep() { return {}; }
    // The application thread is about to wait for something other than its
    // next frame (a key at a prompt, the Pause key, a message box, its
    // end): a back end that keeps the system's timer fast for the frames
    // may let it go until the next frame's sleep.
    virtual void frames_pause() {}
    // A query for the calling thread: 0, or the critical error number that
    // says why there is none.
    virtual int bind_key_state(KeyStateQuery& query) = 0;
    // The global keys of the calling thread (the application's), bound after
    // its key-state query.
    virtual GlobalKeyHooks global_keys() = 0;
    // Key events with their characters, and without the system's own
    // repeat: the program repeats keys itself.
    virtual void set_up_key_events() = 0;
    virtual void set_icon() = 0;
    virtual void set_caption(const Text& caption) = 0;
    virtual std::vector<DisplayMode> full_screen_modes() = 0;
    // The factor the presenter draws the windowed page at, and the room the
    // page must fit in there; 1 for a back end that enlarges the picture itself.
    virtual WindowedScale windowed_scale() { return {}; }
    virtual VideoOutput& video() = 0;
    // The floating-point fault handler, for the whole process.
    virtual void install_fault_handler() = 0;

    // Application thread, first of all: its faults go to the main thread.
    virtual void enter_application_thread() = 0;
    // So that a person (or a test) looking at the process tells the threads apart.
    virtual void name_this_thread(const char* name) = 0;

    // Any thread: a message box that blocks only the caller.
    virtual MessageBoxResult message_box(const std::string& body, const std::string& caption,
                                         DialogButtons buttons) = 0;
    // Closes the open boxes and keeps new ones from opening: the process is ending.
    virtual void cancel_message_boxes() = 0;

    // The bell's tone (application thread); `open_audio` has the main thread
    // run open_audio the first time.
    virtual void ring_bell(const Sleeper& sleep, const std::function<void()>& open_audio) = 0;
    virtual void open_audio() = 0;

    // Main thread, last step of the shutdown.
    virtual void close_window() = 0;

    // The main loop's: the same for every back end (program_threads.cpp).
    void honour_exit_request() final;

    // Before start: the player's window options of the command line.
    void choose_window(const WindowChoice& choice) { window_choice_ = choice; }

protected:
    Program* program_ = nullptr;
    WindowChoice window_choice_;
};
