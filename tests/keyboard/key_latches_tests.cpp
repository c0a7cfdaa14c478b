// The global keys' latches: a held key counts at every question, a tap
// between two questions counts once, and a key let go (its release will never
// come) counts no more, its unasked tap included, until it is pressed again.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "keyboard/key_latches.h"

namespace {

// One step of a script: a report, a let-go, or a question with its answer.
struct Step {
    enum Kind { press, release, let_go, ask } kind;
    std::size_t key = 0;
    bool answer = false;  // for ask
};

Step pressed(std::size_t key) { return {Step::press, key}; }
Step released(std::size_t key) { return {Step::release, key}; }
Step let_go() { return {Step::let_go}; }
Step asked(std::size_t key, bool answer) { return {Step::ask, key, answer}; }

struct Script {
    std::string name;
    std::vector<Step> steps;
};

const Script scripts[] = {
    {"a key never pressed is up", {asked(0, false), asked(7, false)}},
    {"a held key counts at every question", {pressed(2), asked(2, true), asked(2, true), asked(2, true)}},
    {"a tap between two questions counts once", {pressed(1), released(1), asked(1, true), asked(1, false)}},
    {"two taps before a question count once",
     {pressed(1), released(1), pressed(1), released(1), asked(1, true), asked(1, false)}},
    {"a release after the question ends the hold", {pressed(0), asked(0, true), released(0), asked(0, false)}},
    {"keys are apart",
     {pressed(3), asked(4, false), asked(3, true), released(3), pressed(4), asked(3, false), asked(4, true)}},
    {"a held key let go reads up", {pressed(5), asked(5, true), let_go(), asked(5, false), asked(5, false)}},
    {"a let-go forgets a tap not yet asked about", {pressed(6), released(6), let_go(), asked(6, false)}},
    {"a let-go forgets every key", {pressed(0), pressed(7), let_go(), asked(0, false), asked(7, false)}},
    {"the late release of a key let go changes nothing", {pressed(2), let_go(), released(2), asked(2, false)}},
    {"a key pressed again after a let-go counts again",
     {pressed(2), let_go(), asked(2, false), pressed(2), asked(2, true), asked(2, true)}},
    {"a key past the last one is never down", {pressed(8), asked(8, false), pressed(100), asked(100, false)}},
};

}  // namespace

TEST(KeyLatches, ScriptsOfReportsLetGoesAndQuestions)
{
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.name);
        KeyLatches latches;
        for (std::size_t i = 0; i < script.steps.size(); ++i) {
            const Step& step = script.steps[i];
            switch (step.kind) {
            case Step::press: latches.report(step.key, true); break;
            case Step::release: latches.report(step.key, false); break;
            case Step::let_go: latches.let_go_all(); break;
            case Step::ask:
                EXPECT_EQ(latches.down(step.key), step.answer) << "step " << i << ", key " << step.key;
                break;
            }
        }
    }
}

// The reporting thread presses and lets go while the asking thread asks:
// once the last let-go has been seen, the key stays up.
TEST(KeyLatches, ALetGoOnTheReportingThreadEndsTheHoldForTheAskingOne)
{
    KeyLatches latches;
    std::atomic<bool> let_go_done{false};
    std::thread reporter([&] {
        for (int i = 0; i < 10000; ++i) latches.report(1, true);
        latches.let_go_all();
        let_go_done.store(true, std::memory_order_release);
    });
    while (!let_go_done.load(std::memory_order_acquire)) latches.down(1);
    reporter.join();
    EXPECT_FALSE(latches.down(1));
}
