#pragma once
// Child processes for the end-to-end tests: start a program with a chosen
// environment, its standard output and error captured in files (so a chatty
// child never blocks on a full pipe), wait for it with a timeout, read what
// it wrote so far, and see which shared libraries it has loaded.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using Environment = std::map<std::string, std::string>;

// The environment of the test process itself.
Environment environment_current();

struct Process {
    pid_t pid = -1;
    std::string output_path;  // the child's standard output
    std::string errors_path;  // the child's standard error
    std::optional<int> exit_code;  // once reaped: the code, or 128 + signal

    Process() = default;
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    // A child still running is killed and reaped; its capture files go.
    ~Process();
};

// Starts `program` (looked up in PATH when it holds no slash). Throws
// std::runtime_error when it cannot be started.
Process process_start(const std::string& program, const std::vector<std::string>& arguments,
                      const Environment& environment);

// The exit code once the process has ended, or nothing after `timeout`.
std::optional<int> process_wait(Process& process, std::chrono::milliseconds timeout);
bool process_running(Process& process);
void process_kill(Process& process);

std::string process_output(const Process& process);
std::string process_errors(const Process& process);
// The complete lines of standard output so far.
std::vector<std::string> process_output_lines(const Process& process);

// Waits until standard output holds a complete line after the first `skip`
// lines; returns it, or nothing after `timeout`.
std::optional<std::string> process_next_line(const Process& process, std::size_t skip,
                                             std::chrono::milliseconds timeout);

// Waits until a complete line at index `from` or later satisfies `wanted`;
// returns its index, or nothing after `timeout`.
std::optional<std::size_t> process_find_line(const Process& process, std::size_t from,
                                             const std::function<bool(const std::string&)>& wanted,
                                             std::chrono::milliseconds timeout);

// True when a file whose path contains `fragment` is mapped into the process.
bool process_maps_file(const Process& process, std::string_view fragment);

// The id of the process's thread with this name (as /proc/PID/task/*/comm
// shows it; the main thread carries the program's name), or nothing.
std::optional<pid_t> process_thread_named(const Process& process, std::string_view name);
// Sends `signal` to that one thread of the process (tgkill); false when the
// thread has gone.
bool process_signal_thread(const Process& process, pid_t thread, int signal);

struct CommandResult {
    int exit_code = -1;
    std::string output;
    std::string errors;
};

// Runs a short helper command to its end. Throws std::runtime_error when it
// cannot start or does not finish within `timeout` (it is killed then).
CommandResult command_run(const std::string& program, const std::vector<std::string>& arguments,
                          std::chrono::milliseconds timeout = std::chrono::seconds(10));
// As command_run, and throws unless the command exits with code 0.
std::string command_output(const std::string& program, const std::vector<std::string>& arguments,
                           std::chrono::milliseconds timeout = std::chrono::seconds(10));
