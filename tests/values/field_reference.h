#pragma once
// An independent, unbuffered model of field reading over bytes in memory: one
// byte per step, written straight from the reading rules, used as the oracle
// for the block-buffered reader in tests and in the fuzz target.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "errors/error_state.h"

namespace reference {

struct Field {
    std::string text;
    std::uint32_t error = 0;  // error_code::input_past_end ("Input past end of file") or 0
    bool at_end_after = false;
    bool operator==(const Field&) const = default;
};

class Reader {
public:
    explicit Reader(std::string bytes) : bytes_(std::move(bytes))
    {
        if (!bytes_.empty() && bytes_[0] == '\x1A') flag_ = true;
    }

    bool at_end() const { return position_ >= bytes_.size() || flag_; }

    Field read_field()
    {
        int c = next();
        while (c == ' ' || c == '\t') c = next();
        if (c == end) return {"", error_code::input_past_end, at_end()};
        std::string text;
        const bool quoted = c == '"';
        if (quoted) {
            c = next();
            while (c != end && c != '"') {
                text.push_back(static_cast<char>(c));
                c = next();
            }
        } else {
            while (c != end && c != ',' && c != '\r' && c != '\n') {
                text.push_back(static_cast<char>(c));
                c = next();
            }
            while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
        }
        // Skip to the delimiter; the closing quote itself is not one.
        while (c != end && c != ',' && c != '\r' && c != '\n') c = next();
        if (c == '\r' || c == '\n') {
            const int partner = c == '\r' ? '\n' : '\r';
            int d = next();
            if (d != end) {
                if (d == partner) {
                    d = next();
                    if (d != end) --position_;
                } else {
                    --position_;
                }
            }
        }
        return {text, 0, at_end()};
    }

    // Reads the way the application does: while not at end, one more field.
    // Every read consumes a byte or sets the end, so size + 1 reads suffice.
    std::vector<Field> read_all()
    {
        std::vector<Field> fields;
        for (std::size_t guard = 0; !at_end() && guard <= bytes_.size(); ++guard) fields.push_back(read_field());
        return fields;
    }

private:
    static constexpr int end = -1;

    int next()
    {
        if (position_ >= bytes_.size()) {
            flag_ = true;
            return end;
        }
        const auto byte = static_cast<unsigned char>(bytes_[position_++]);
        if (byte == 26) {
            --position_;
            flag_ = true;
            return end;
        }
        flag_ = false;
        return byte;
    }

    std::string bytes_;
    std::size_t position_ = 0;
    bool flag_ = false;
};

}  // namespace reference
