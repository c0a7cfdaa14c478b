// A floating-point fault (SIGFPE) in each phase of the program and on each of its threads, and
// one just after the window was closed: the program always ends, with status 1 and the critical
// error's message, in its box where one can open and on standard error where none can.

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <thread>

#include "bingo_play.h"
#include "dealt_card.h"
#include "fixed_font_text.h"

namespace {

using namespace std::chrono_literals;

const std::string critical_box = "^Critical Error$";
const std::string critical_message = "Division by zero";
const std::string critical_line = "Critical Error: Division by zero";
const std::string error_dialog = "^Unhandled Error #53$";
// Bounds that only catch a hang: the program ends within a second of a fault.
constexpr auto end_timeout = 20s;
constexpr auto box_drawn_timeout = 5s;
constexpr auto poll_interval = 50ms;

// Where the fault is sent: the main thread (a `kill -FPE` of the process
// lands there), or a thread known by the name the program gives it.
enum class Target { main_thread, application_thread, event_timer_thread };
// Where the user sees the critical error.
enum class Report { box, standard_error, box_or_standard_error };

std::optional<pid_t> thread_of(const RunningProgram& program, Target target)
{
    switch (target) {
    case Target::main_thread: return program.process.pid;
    case Target::application_thread: return process_thread_named(program.process, "bingo-app");
    case Target::event_timer_thread: return process_thread_named(program.process, "bingo-timer");
    }
    return std::nullopt;
}

// How the program ended after the fault.
struct FaultEnd {
    std::optional<int> status;  // nothing: still running at the timeout, then killed
    bool box_shown = false;
    bool box_says_message = false;
    std::string errors;  // its standard error
};

// Reads the box once it has drawn its text, then answers OK with Enter.
void read_and_answer_box(WindowId box, FaultEnd& end)
{
    end.box_shown = true;
    const auto deadline = std::chrono::steady_clock::now() + box_drawn_timeout;
    while (!end.box_says_message && std::chrono::steady_clock::now() < deadline) {
        end.box_says_message = image_shows_fixed_font_text(window_screenshot(box), critical_message);
        if (!end.box_says_message) std::this_thread::sleep_for(poll_interval);
    }
    press_keys(box, {"Return"});
}

// Waits until the program ends, answering the critical error's box as a
// user would if one opens.
FaultEnd await_end(RunningProgram& program)
{
    FaultEnd end;
    const auto deadline = std::chrono::steady_clock::now() + end_timeout;
    while (process_running(program.process) && std::chrono::steady_clock::now() < deadline) {
        try {
            if (window_exists(critical_box)) {
                read_and_answer_box(window_find_by_name(critical_box, box_drawn_timeout), end);
                break;
            }
        } catch (const std::runtime_error&) {
            // The box went away while it was looked at: the process is ending.
        }
        std::this_thread::sleep_for(poll_interval);
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    end.status = process_wait(program.process, std::max(left, 1ms));
    process_kill(program.process);
    end.errors = process_errors(program.process);
    return end;
}

// One line on how a run ended, for the log of the close test.
std::string describe(const FaultEnd& end, bool delivered)
{
    const std::string status = end.status ? "status " + std::to_string(*end.status) : "hung, killed";
    if (!delivered) return "the thread had ended; " + status;
    if (end.box_shown) return "box; " + status;
    if (end.errors.find(critical_line) != std::string::npos) return "standard error; " + status;
    return "no message; " + status;
}

void expect_critical_end(const FaultEnd& end, Report report)
{
    ASSERT_TRUE(end.status) << "still running " << end_timeout.count() << " s after the fault; it wrote: "
                            << end.errors;
    EXPECT_EQ(*end.status, 1) << "it wrote: " << end.errors;
    const bool box_read = end.box_shown && end.box_says_message;
    const bool on_standard_error = end.errors.find(critical_line) != std::string::npos;
    if (end.box_shown) {
        EXPECT_TRUE(end.box_says_message) << "the \"Critical Error\" box does not say " << critical_message;
    }
    switch (report) {
    case Report::box:
        EXPECT_TRUE(box_read) << "no \"Critical Error\" box saying " << critical_message << "; it wrote: " << end.errors;
        break;
    case Report::standard_error:
        EXPECT_FALSE(end.box_shown) << "a box opened where none can";
        EXPECT_TRUE(on_standard_error) << "it wrote: " << end.errors;
        break;
    case Report::box_or_standard_error:
        EXPECT_TRUE(box_read || on_standard_error) << "neither a box nor a message; it wrote: " << end.errors;
        break;
    }
}

enum class Phase { intro, prompt, title_screen, card, error_dialog };

struct FaultCase {
    const char* name;
    Phase phase;
    Target target;
    Report report;
};

void PrintTo(const FaultCase& fault, std::ostream* out) { *out << fault.name; }

// The application thread's fault is shown in a box by the main thread; a
// fault on the main thread or the event-timer thread has nobody to show a
// box and goes to standard error.
const FaultCase fault_cases[] = {
    {"IntroOnTheApplicationThread", Phase::intro, Target::application_thread, Report::box},
    {"IntroOnTheMainThread", Phase::intro, Target::main_thread, Report::standard_error},
    {"PromptOnTheApplicationThread", Phase::prompt, Target::application_thread, Report::box},
    {"PromptOnTheEventTimerThread", Phase::prompt, Target::event_timer_thread, Report::standard_error},
    {"TitleScreenOnTheApplicationThread", Phase::title_screen, Target::application_thread, Report::box},
    {"TitleScreenOnTheMainThread", Phase::title_screen, Target::main_thread, Report::standard_error},
    {"CardOnTheApplicationThread", Phase::card, Target::application_thread, Report::box},
    {"CardOnTheEventTimerThread", Phase::card, Target::event_timer_thread, Report::standard_error},
    {"ErrorDialogOnTheApplicationThread", Phase::error_dialog, Target::application_thread, Report::box},
    {"ErrorDialogOnTheMainThread", Phase::error_dialog, Target::main_thread, Report::standard_error},
};

// Starts the program and plays it to `phase`. The title screen and the card
// come quickest with the list and seed on the command line.
RunningProgram launch_into(Phase phase)
{
    const std::vector<std::string> list_and_seed{sample_list_path("platformer.txt").string(), "1234"};
    switch (phase) {
    case Phase::intro: {
        RunningProgram program = bingo_launch();
        // Its box grows for two seconds from the start: the intro has begun.
        if (!wait_for_screen(program, shows_intro_box)) throw std::runtime_error("no intro box");
        return program;
    }
    case Phase::prompt: {
        RunningProgram program = bingo_launch();
        if (!program_wait_for_text(program, "File?", screen_timeout)) throw std::runtime_error("no File prompt");
        return program;
    }
    case Phase::title_screen: {
        RunningProgram program = bingo_launch(list_and_seed);
        wait_for_title_screen(program);
        return program;
    }
    case Phase::card: {
        RunningProgram program = bingo_launch(list_and_seed);
        wait_for_title_screen(program);
        start_play(program);
        return program;
    }
    case Phase::error_dialog: {
        RunningProgram program = bingo_launch();
        answer_prompts(program, "lists/no_such_list.txt", "4");
        window_find_by_name(error_dialog, screen_timeout);
        return program;
    }
    }
    throw std::logic_error("unknown phase");
}

class BingoFault : public testing::TestWithParam<FaultCase> {};

TEST_P(BingoFault, EndsTheProgramWithTheCriticalError)
{
    const FaultCase& fault = GetParam();
    RunningProgram program = launch_into(fault.phase);
    const std::optional<pid_t> thread = thread_of(program, fault.target);
    ASSERT_TRUE(thread) << "no such thread in the program";
    ASSERT_TRUE(process_signal_thread(program.process, *thread, SIGFPE));
    expect_critical_end(await_end(program), fault.report);
}

INSTANTIATE_TEST_SUITE_P(EachPhaseAndThread, BingoFault, testing::ValuesIn(fault_cases),
                         [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// Sends the close as the close button does, without waiting for the helper
// that sends it: the fault is timed from the moment the close is on its way.
Process start_close(const RunningProgram& program)
{
    return process_start(BINGO_SEND_CLOSE, {std::to_string(program.window)}, environment_current());
}

// The application thread faults 0 to 40 ms after the close was sent: before
// the main thread took the close (a box), during the shutdown (no box opens
// any more: standard error), or after the thread had ended (an orderly end,
// nothing to report).
TEST(BingoFaultAtTheClose, EndsTheProgramWhenTheFaultComesDuringTheShutdown)
{
    int faults_delivered = 0;
    for (int delay_ms = 0; delay_ms <= 40; delay_ms += 4) {
        SCOPED_TRACE("fault " + std::to_string(delay_ms) + " ms after the close");
        RunningProgram program = launch_into(Phase::intro);
        const std::optional<pid_t> application = thread_of(program, Target::application_thread);
        ASSERT_TRUE(application);
        Process closing = start_close(program);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
        const bool delivered = process_signal_thread(program.process, *application, SIGFPE);
        const FaultEnd end = await_end(program);
        std::cout << "fault " << delay_ms << " ms after the close: " << describe(end, delivered) << std::endl;
        // Its status says nothing: on a slow machine the program may be gone
        // before the close reaches it.
        process_wait(closing, end_timeout);
        if (delivered) {
            ++faults_delivered;
            expect_critical_end(end, Report::box_or_standard_error);
        } else {
            EXPECT_EQ(end.status, 0) << "an orderly close; it wrote: " << end.errors;
        }
    }
    // The first faults come before the close can have reached the program.
    EXPECT_GT(faults_delivered, 0) << "every fault came after the application thread had ended";
}

}  // namespace
