#include "platform/runtime.h"

#include <thread>

Runtime::Runtime()
{
    errors.lifecycle = &lifecycle;
    random.errors = &errors;
    files.errors = &errors;
    hooks.ticks = [] { return std::uint32_t{0}; };
    hooks.sleep = [](std::uint32_t ms) {
        if (ms == 0) {
            std::this_thread::yield();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        }
    };
    hooks.present = [] {};
    hooks.set_title = [](const Text&) {};
    hooks.ask_yes_no = [](const std::string&, const std::string&) { return DialogAnswer::not_shown; };
    hooks.get_key_state = [](int) { return std::int16_t{0}; };
    hooks.threads_running = [] { return false; };
    clock.ticks = [this] { return hooks.ticks(); };
}

void statement_check(Runtime& runtime, std::uint32_t statement)
{
    Lifecycle& life = runtime.lifecycle;
    life.event_pending.store(false, std::memory_order_release);
    while (life.suspend_flags.load(std::memory_order_acquire) != 0 ||
           life.stop_requested.load(std::memory_order_acquire)) {
        if (life.stop_requested.load(std::memory_order_acquire)) program_end(runtime);
        runtime.hooks.sleep(10);
    }
    if (error_pending(runtime.errors)) show_error(runtime, statement);
}

void show_error(Runtime& runtime, std::uint32_t statement)
{
    ErrorState& errors = runtime.errors;
    errors.error_statement = statement;
    const std::uint32_t number = errors.error_number.load(std::memory_order_acquire);
    const DialogAnswer answer =
        runtime.hooks.ask_yes_no(error_dialog_body(statement, number), error_dialog_caption(number));
    if (answer == DialogAnswer::no) application_end(runtime);
    // Yes, or a dialog that could not be shown: go on with the next statement.
    errors.error_number.store(0, std::memory_order_release);
}

void program_end(Runtime& runtime)
{
    Lifecycle& life = runtime.lifecycle;
    life.threads_finished.fetch_or(finished_application, std::memory_order_acq_rel);
    while (!life.stop_requested.load(std::memory_order_acquire)) runtime.hooks.sleep(16);
    throw ProgramStop{};
}

void application_end(Runtime& runtime)
{
    runtime.lifecycle.program_ended.store(true, std::memory_order_release);
    program_end(runtime);
}

void screen_open(Runtime& runtime, std::int64_t width, std::int64_t height, std::int64_t mode)
{
    if (error_pending(runtime.errors)) return;
    if (width < 1 || height < 1 || width > 0xFFFF || height > 0xFFFF || mode != mode_graphics) {
        raise_error(runtime.errors, error_code::illegal_function_call);
        return;
    }
    auto page = std::make_unique<Screen>(make_page(static_cast<std::uint16_t>(width),
                                                   static_cast<std::uint16_t>(height), mode_graphics,
                                                   &runtime.errors));
    if (runtime.page) page->bell = runtime.page->bell;
    const bool wait_for_presenter =
        runtime.lifecycle.auto_present.load() != 0 && runtime.hooks.threads_running();
    if (wait_for_presenter) {
        runtime.page_change.store(1, std::memory_order_release);
        while (runtime.page_change.load(std::memory_order_acquire) != 2) {
            if (runtime.lifecycle.stop_requested.load()) {
                runtime.page_change.store(0);
                program_end(runtime);
            }
            runtime.hooks.sleep(0);
        }
    }
    runtime.page = std::move(page);
    runtime.page_serial.fetch_add(1, std::memory_order_acq_rel);
    if (wait_for_presenter) runtime.page_change.store(0, std::memory_order_release);
}

void screen_set_title(Runtime& runtime, const Text& title)
{
    if (error_pending(runtime.errors)) return;
    runtime.hooks.set_title(title.substr(0, title.find('\0')));
}

void hand_over_presentation(Runtime& runtime)
{
    Lifecycle& life = runtime.lifecycle;
    life.auto_present.store(-1, std::memory_order_release);
    while (life.auto_present.load(std::memory_order_acquire) != 0) {
        if (life.stop_requested.load(std::memory_order_acquire)) program_end(runtime);
        runtime.hooks.sleep(1);
    }
}

void screen_display(Runtime& runtime)
{
    if (error_pending(runtime.errors)) return;
    if (runtime.lifecycle.auto_present.load(std::memory_order_acquire) != 0) {
        hand_over_presentation(runtime);
    } else {
        runtime.hooks.present();
    }
}
