#pragma once
// The main thread's loop, the same for every back end: it sleeps until there
// is work, then runs the application's window work, takes the window's
// events and presents the frames handed over. It never spins and never
// wakes on a fixed beat: a handed-over frame, a task, a window event, a stop
// or a due key repeat wakes it.
//
// While presentation is automatic (intro, prompts) it shows the frames
// handed over at most every 32 ms; once the application presents itself, it
// shows each frame handed over as soon as it comes, unless the application
// thread showed it itself (where the window allows that, see
// present_page_on_application_thread below).

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/main_thread_mailbox.h"
#include "platform/runtime.h"
#include "presentation/presenter.h"

inline constexpr std::uint32_t automatic_presentation_ms = 32;

// The earlier of two tick times, or the one there is; tick counts wrap, so
// they are told apart by their difference.
std::optional<std::uint32_t> earlier_tick(std::optional<std::uint32_t> a, std::optional<std::uint32_t> b);

struct MainLoop;

// What a back end gives the loop: its sleep, its window events, its clock.
class MainLoopHost {
public:
    virtual ~MainLoopHost() = default;
    virtual std::uint32_t ticks() = 0;
    // Sleeps until the main thread is woken (main_thread_wake), a window
    // event waits (only with `window_events`), or the tick count reaches
    // `deadline`; returns at once when one of them already holds. It may
    // return early for no reason: the loop tests again.
    virtual void wait_for_work(std::optional<std::uint32_t> deadline, bool window_events) = 0;
    // Takes every waiting window event; false once the window was closed.
    virtual bool pump_events() = 0;
    // When the back end needs a pass without an event (key repeat).
    virtual std::optional<std::uint32_t> next_timed_pass() = 0;
    // Ends the process at once when another thread asked for it or a fault
    // was recorded; returns otherwise.
    virtual void honour_exit_request() = 0;
    // The loop that runs from now on, or null once it ended. A window system
    // that may run a loop of its own on the main thread (Windows, while the
    // window is dragged or its menu is open) keeps it, to call
    // main_loop_serve from there meanwhile.
    virtual void set_running_loop(MainLoop* loop) { (void)loop; }
};

struct MainLoop {
    Runtime& runtime;
    Presenter& presenter;
    VideoOutput& video;
    MainThreadMailbox& mailbox;
    MainLoopHost& host;
    // The tick of the last automatic presentation.
    std::optional<std::uint32_t> last_automatic;
};

// Runs passes until the program ended or the window was closed; the
// shutdown comes next.
void main_loop_run(MainLoop& loop);

// One pass: tasks, events, presentation, then the sleep until the next.
// False when the shutdown must begin.
bool main_loop_pass(MainLoop& loop);

// What a pass does for the other threads, without taking the window's
// events or sleeping: for the window system's own loops on the main thread,
// which take the events themselves and would otherwise hold up the mailbox
// and the frames until they end.
void main_loop_serve(MainLoop& loop);

// Presents what is due now; returns when the next automatic presentation
// may come, if a frame waits for it.
std::optional<std::uint32_t> main_loop_present(MainLoop& loop);

// For the application thread: shows its page at once (at screen_display),
// or the frame it handed over (at its pause), itself where the window allows
// it (presenter.h), so the main thread need not wake for it. Never waits:
// while the main thread presents, the frame is left to it. False when the
// main thread must show it. The page's updates are held back until
// send_held_page_on_application_thread (or the next frame sent, on either
// thread); the frame's go out at once.
bool present_page_on_application_thread(Presenter& presenter, PresentationShare& share, VideoOutput& video,
                                        const Screen& page);
bool present_frame_on_application_thread(Presenter& presenter, PresentationShare& share, VideoOutput& video);
// Sends the page's held updates, if nothing sent them since; waits for a
// presentation of the main thread's to end first.
void send_held_page_on_application_thread(Presenter& presenter, PresentationShare& share, VideoOutput& video);

// Sleeps on the main thread until `done`, still ending the process when
// another thread asks or a fault is recorded. Window events wait meanwhile.
void main_loop_wait_until(MainLoopHost& host, const std::function<bool()>& done);
