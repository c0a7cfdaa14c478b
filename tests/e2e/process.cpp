/*
 * Starts child processes with posix_spawnp, sends their output into temporary files and follows
 * them by polling. A Process owns both its child and the two capture files: a move hands them
 * over, and destruction kills and reaps a live child, then unlinks the files. Waiting goes through
 * reap, which stores the exit code once, so later calls use the stored value instead of asking the
 * kernel again. Output is read afresh from the files on each call, during the child's run or after
 * it, as long as the Process lives.
 */
#include "process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

#include "tests/support/temp_files.h"

extern char** environ;

namespace {

constexpr auto poll_interval = std::chrono::milliseconds(5);

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh, empty file for one captured stream; returns its open descriptor.
int make_capture_file(std::string& path)
{
    TempFile file = temp_file_create("bingo-e2e");
    path = std::move(file.name);
    return file.handle;
}

std::vector<char*> c_strings(std::vector<std::string>& strings)
{
    // The pointers lead into the caller's strings, which must stay alive and unchanged while the
    // array is used. The closing null marks the end of argv and envp.
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

int decode_status(int status)
{
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A child ended by SIGKILL (9) gives 128 + 9 = 137, the convention shells use.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// Reaps the child if it has ended; true when it has.
bool reap(Process& process, bool block)
{
    // A child can be waited for only once, so a stored code settles the matter. A pid of 0 or less
    // must not get through, because waitpid would take it to mean a group of children or any
    // child.
    if (process.exit_code) return true;
    if (process.pid <= 0) return false;
    int status = 0;
    pid_t result = 0;
    do {
        result = waitpid(process.pid, &status, block ? 0 : WNOHANG);
    } while (result < 0 && errno == EINTR);
    if (result != process.pid) return false;
    process.exit_code = decode_status(status);
    return true;
}

void release(Process& process)
{
    // Once the child is reaped the system may give its pid to another process, so the signal is
    // sent only while exit_code is empty. SIGKILL cannot be caught, and the blocking reap leaves
    // no zombie behind.
    if (process.pid > 0 && !process.exit_code) {
        kill(process.pid, SIGKILL);
        reap(process, true);
    }
    if (!process.output_path.empty()) unlink(process.output_path.c_str());
    if (!process.errors_path.empty()) unlink(process.errors_path.c_str());
}

std::string command_text(const std::string& program, const std::vector<std::string>& arguments)
{
    std::string command = program;
    for (const std::string& argument : arguments) command += " " + argument;
    return command;
}

}  // namespace

// std::exchange resets each source member, so the moved-from object has pid -1 and empty paths,
// and its destructor neither kills the child nor unlinks the files. A plain move would leave the
// old pid in place.
Process::Process(Process&& other) noexcept
    : pid(std::exchange(other.pid, -1)),
      output_path(std::exchange(other.output_path, {})),
      errors_path(std::exchange(other.errors_path, {})),
      exit_code(std::exchange(other.exit_code, std::nullopt))
{
}

Process& Process::operator=(Process&& other) noexcept
{
    if (this != &other) {
        release(*this);
        pid = std::exchange(other.pid, -1);
        output_path = std::exchange(other.output_path, {});
        errors_path = std::exchange(other.errors_path, {});
        exit_code = std::exchange(other.exit_code, std::nullopt);
    }
    return *this;
}

Process::~Process() { release(*this); }

Environment environment_current()
{
    Environment environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        if (equals != std::string::npos) environment[text.substr(0, equals)] = text.substr(equals + 1);
    }
    return environment;
}

Process process_start(const std::string& program, const std::vector<std::string>& arguments,
                      const Environment& environment)
{
    // Made before the files, so that an exception further down lets its destructor unlink those
    // whose paths it holds.
    Process process;
    const int output_fd = make_capture_file(process.output_path);
    const int errors_fd = make_capture_file(process.errors_path);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output_fd, 1);
    posix_spawn_file_actions_adddup2(&actions, errors_fd, 2);

    std::vector<std::string> argv_strings{program};
    argv_strings.insert(argv_strings.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env_strings;
    for (const auto& [name, value] : environment) env_strings.push_back(name + "=" + value);
    std::vector<char*> argv = c_strings(argv_strings);
    std::vector<char*> envp = c_strings(env_strings);

    const int result = posix_spawnp(&process.pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own duplicates, so the parent's descriptors can go whether or not the
    // start worked; later reads open the files by path.
    close(output_fd);
    close(errors_fd);
    // posix_spawnp returns the error number instead of setting errno. The pid is unspecified after
    // a failure, so it is reset before the throw; otherwise the destructor could kill an unrelated
    // process.
    if (result != 0) {
        process.pid = -1;
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(result));
    }
    return process;
}

std::optional<int> process_wait(Process& process, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!reap(process, false)) {
        // The deadline is tested after the reap, so even a zero timeout makes one check. Running
        // out of time leaves the child alive.
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(poll_interval);
    }
    return process.exit_code;
}

// More than a query: a child found to have ended is reaped here, and its code is kept for
// process_wait.
bool process_running(Process& process) { return process.pid > 0 && !reap(process, false); }

void process_kill(Process& process)
{
    if (process_running(process)) {
        kill(process.pid, SIGKILL);
        reap(process, true);
    }
}

std::string process_output(const Process& process) { return read_file(process.output_path); }

std::string process_errors(const Process& process) { return read_file(process.errors_path); }

std::vector<std::string> process_output_lines(const Process& process)
{
    const std::string text = process_output(process);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Only text closed by a newline counts: after "61", a newline and "00 4", the result is just
    // "61", and the rest appears once its own newline is written.
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::optional<std::string> process_next_line(const Process& process, std::size_t skip,
                                             std::chrono::milliseconds timeout)
{
    const auto any_line = [](const std::string&) { return true; };
    if (!process_find_line(process, skip, any_line, timeout)) return std::nullopt;
    return process_output_lines(process)[skip];
}

std::optional<std::size_t> process_find_line(const Process& process, std::size_t from,
                                             const std::function<bool(const std::string&)>& wanted,
                                             std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const std::vector<std::string> lines = process_output_lines(process);
        for (std::size_t i = from; i < lines.size(); ++i) {
            if (wanted(lines[i])) return i;
        }
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(poll_interval);
    }
}

bool process_maps_file(const Process& process, std::string_view fragment)
{
    std::ifstream maps("/proc/" + std::to_string(process.pid) + "/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

std::optional<pid_t> process_thread_named(const Process& process, std::string_view name)
{
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(process.pid) + "/task";
    // The error_code form gives an empty range rather than an exception when the process has gone.
    // Linux cuts comm to 15 characters, so a longer name never matches.
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream comm(task.path() / "comm");
        std::string thread_name;
        if (std::getline(comm, thread_name) && thread_name == name) return std::stoi(task.path().filename().string());
    }
    return std::nullopt;
}

bool process_signal_thread(const Process& process, pid_t thread, int signal)
{
    // Giving the process id as well keeps the signal away from a thread of another process that
    // has since received the same id.
    return syscall(SYS_tgkill, process.pid, thread, signal) == 0;
}

CommandResult command_run(const std::string& program, const std::vector<std::string>& arguments,
                          std::chrono::milliseconds timeout)
{
    Process process = process_start(program, arguments, environment_current());
    const std::optional<int> code = process_wait(process, timeout);
    if (!code) {
        process_kill(process);
        throw std::runtime_error("timed out: " + command_text(program, arguments));
    }
    // The texts are copied out before the local Process is destroyed and its files deleted. A
    // non-zero code is returned here, not thrown.
    return CommandResult{*code, process_output(process), process_errors(process)};
}

std::string command_output(const std::string& program, const std::vector<std::string>& arguments,
                           std::chrono::milliseconds timeout)
{
    CommandResult result = command_run(program, arguments, timeout);
    if (result.exit_code != 0) {
        throw std::runtime_error(command_text(program, arguments) + " failed with code " +
                                 std::to_string(result.exit_code) + ": " + result.errors);
    }
    return result.output;
}
