// Reading a generated objective-like file of about 50 MB field by field, the
// way the application loads its list, beside a plain sequential read of the
// same file in 64 KiB blocks as the yardstick.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "errors/error_state.h"
#include "tests/support/temp_files.h"
#include "values/file_reader.h"

namespace {

class ObjectiveFile {
public:
    ObjectiveFile() : name_(directory_.path("objectives.txt"))
    {
        std::ofstream out(name_, std::ios::binary);
        out << "BDATA_V1\r\nGAMENAME\r\nA Game\r\n\r\nSomeone\r\n\r\n1.0\r\nOBJECTIVES_START\r\n";
        fields_ = 8;
        std::string line;
        for (std::uint32_t i = 0; size_ < target_size; ++i) {
            line = "Collect " + std::to_string(i % 97 + 2) + " stars,\"Find " + std::to_string(i % 89 + 2) +
                   " stars, then return\"\r\n";
            out << line;
            size_ += line.size();
            fields_ += 2;
        }
        out << "OBJECTIVES_END\r\n";
        out.close();
        size_ = std::filesystem::file_size(name_);
        fields_ += 1;
    }

    const std::string& name() const { return name_; }
    std::int64_t size() const { return static_cast<std::int64_t>(size_); }
    std::int64_t fields() const { return fields_; }

private:
    static constexpr std::size_t target_size = 50u * 1000 * 1000;
    TempDir directory_{"bingo-bench"};
    std::string name_;
    std::size_t size_ = 0;
    std::int64_t fields_ = 0;
};

const ObjectiveFile& objective_file()
{
    static const ObjectiveFile file;
    return file;
}

// The application's loop: test for the end, read one field, until the end.
void BM_ReaderWithEndTest(benchmark::State& state)
{
    const ObjectiveFile& file = objective_file();
    ErrorState errors;
    FileTable files(&errors);
    Text field;
    for (auto _ : state) {
        std::int64_t count = 0;
        file_open_input(files, file.name(), 1);
        while (file_at_end(files, 1) == 0) {
            file_read_line(files, 1, field);
            ++count;
        }
        file_close(files, 1);
        if (count != file.fields() || error_pending(errors)) state.SkipWithError("wrong field count");
        benchmark::DoNotOptimize(field.data());
    }
    state.SetBytesProcessed(state.iterations() * file.size());
}

// The same fields without the end test, which asks the system for the
// file's size at every call: the cost of splitting fields alone.
void BM_ReaderFieldsOnly(benchmark::State& state)
{
    const ObjectiveFile& file = objective_file();
    ErrorState errors;
    FileTable files(&errors);
    Text field;
    for (auto _ : state) {
        file_open_input(files, file.name(), 1);
        for (std::int64_t i = 0; i < file.fields(); ++i) file_read_line(files, 1, field);
        file_close(files, 1);
        if (error_pending(errors)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(field.data());
    }
    state.SetBytesProcessed(state.iterations() * file.size());
}

void BM_PlainRead64KiB(benchmark::State& state)
{
    const ObjectiveFile& file = objective_file();
    std::vector<char> block(64 * 1024);
    for (auto _ : state) {
        const int handle = ::open(file.name().c_str(), O_RDONLY);
        std::int64_t total = 0;
        ssize_t got = 0;
        while ((got = ::read(handle, block.data(), block.size())) > 0) total += got;
        ::close(handle);
        if (total != file.size()) state.SkipWithError("short read");
        benchmark::DoNotOptimize(block.data());
    }
    state.SetBytesProcessed(state.iterations() * file.size());
}

}  // namespace

BENCHMARK(BM_PlainRead64KiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaderFieldsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaderWithEndTest)->Unit(benchmark::kMillisecond);
