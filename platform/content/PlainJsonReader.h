// PlainJsonReader - the quick reader of plain JSON (see PlainJson.h), for readers that build their own
// structures from a text and take plain JSON values from it on the way. Every function returns false at
// the first doubt, and the text is then left to the careful reader.
#pragma once

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/content/TemplateNode.h"

class PlainJsonReader {
    using json = nlohmann::json;

public:
    explicit PlainJsonReader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    // Reads the whole text as one value.
    bool Read(json& out) {
        if (!LocaleFits()) return false;
        SkipSpace();
        if (!Value(out, 0)) return false;
        return AtEnd();
    }

    // strtod reads the locale's decimal point; in a locale without '.' the reader is of no use.
    static bool LocaleFits() {
        const std::lconv* locale = std::localeconv();
        return locale && locale->decimal_point && std::string_view(locale->decimal_point) == ".";
    }
    // Skips space, then `c` when it comes next; false (nothing taken) when it does not.
    bool Take(char c) {
        SkipSpace();
        if (!Is(c)) return false;
        ++at_;
        return true;
    }
    // Skips space, then reads a text (an object's key).
    bool Key(std::string& out) {
        SkipSpace();
        return Is('"') && String(out);
    }
    // Whether only space is left.
    bool AtEnd() {
        SkipSpace();
        return at_ == end_;
    }

    void SkipSpace() {
        while (at_ < end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }
    bool Is(char c) const { return at_ < end_ && *at_ == c; }

    bool Value(json& out, int depth) {
        if (at_ == end_) return false;
        switch (*at_) {
            case '{': return Object(out, depth);
            case '[': return Array(out, depth);
            case '"': {
                std::string text;
                if (!String(text)) return false;
                out = std::move(text);
                return true;
            }
            case 't': return Literal("true", out, json(true));
            case 'f': return Literal("false", out, json(false));
            case 'n': return Literal("null", out, json(nullptr));
            default: return Number(out);
        }
    }

    bool Literal(std::string_view word, json& out, json value) {
        if (static_cast<std::size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word) return false;
        at_ += word.size();
        out = std::move(value);
        return true;
    }

    // Opens a list or an object at `depth` containers deep.
    static bool MayOpen(int depth) { return depth < kMaxJsonDepth; }

    bool Object(json& out, int depth) {
        if (!MayOpen(depth)) return false;
        ++at_;
        out = json::object();
        auto& fields = out.get_ref<json::object_t&>();
        SkipSpace();
        if (Is('}')) {
            ++at_;
            return true;
        }
        for (std::size_t entries = 1;; ++entries) {
            if (entries > kMaxJsonItems || !Is('"')) return false;
            std::string key;
            if (!String(key)) return false;
            SkipSpace();
            if (!Is(':')) return false;
            ++at_;
            SkipSpace();
            json& value = fields[std::move(key)];  // a key met twice keeps its last value
            value = nullptr;
            if (!Value(value, depth + 1)) return false;
            SkipSpace();
            if (Is('}')) {
                ++at_;
                return true;
            }
            if (!Is(',')) return false;
            ++at_;
            SkipSpace();
        }
    }

    bool Array(json& out, int depth) {
        if (!MayOpen(depth)) return false;
        ++at_;
        out = json::array();
        auto& items = out.get_ref<json::array_t&>();
        SkipSpace();
        if (Is(']')) {
            ++at_;
            return true;
        }
        for (std::size_t entries = 1;; ++entries) {
            if (entries > kMaxJsonItems) return false;
            if (entries == 1) items.reserve(4);  // most lists are a position, a rotation or a colour
            if (!Value(items.emplace_back(), depth + 1)) return false;
            SkipSpace();
            if (Is(']')) {
                ++at_;
                return true;
            }
            if (!Is(',')) return false;
            ++at_;
            SkipSpace();
        }
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    bool String(std::string& out) {
        ++at_;  // the opening quote
        for (;;) {
            const char* run = at_;
            while (at_ < end_) {
                const auto c = static_cast<unsigned char>(*at_);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++at_;
            }
            out.append(run, at_);
            if (out.size() > kMaxJsonText || at_ == end_) return false;
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c != '\\' || end_ - at_ < 2) return false;  // a control character or a byte above 127
            const char escaped = at_[1];
            at_ += 2;
            switch (escaped) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    if (end_ - at_ < 4) return false;
                    int code = 0;
                    for (int i = 0; i < 4; ++i) {
                        const int digit = Hex(at_[i]);
                        if (digit < 0) return false;
                        code = code * 16 + digit;
                    }
                    at_ += 4;
                    if (code >= 0xD800 && code <= 0xDFFF) return false;  // a surrogate pair's half
                    if (code < 0x80) {
                        out += static_cast<char>(code);
                    } else if (code < 0x800) {
                        out += static_cast<char>(0xC0 | (code >> 6));
                        out += static_cast<char>(0x80 | (code & 0x3F));
                    } else {
                        out += static_cast<char>(0xE0 | (code >> 12));
                        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                        out += static_cast<char>(0x80 | (code & 0x3F));
                    }
                    break;
                }
                default: return false;
            }
        }
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    // A decimal of at most 2^53 in its digits and a power of ten within 10^22 is one exact division
    // or product of two exact doubles, rounded once: the nearest double, which strtod also gives.
    // Other numbers (nullopt) are strtod's. `digits` to `end` is a valid number without its sign.
    static std::optional<double> QuickDecimal(const char* digits, const char* end, bool negative) {
        static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        constexpr std::uint64_t kExact = std::uint64_t{1} << 53;
        std::uint64_t mantissa = 0;
        int exponent = 0;
        const char* at = digits;
        for (; at < end && Digit(*at); ++at) {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*at - '0');
            if (mantissa > kExact) return std::nullopt;
        }
        if (at < end && *at == '.')
            for (++at; at < end && Digit(*at); ++at) {
                mantissa = mantissa * 10 + static_cast<std::uint64_t>(*at - '0');
                if (mantissa > kExact) return std::nullopt;
                --exponent;
            }
        if (at < end && (*at == 'e' || *at == 'E')) {
            ++at;
            const bool down = at < end && *at == '-';
            if (at < end && (*at == '-' || *at == '+')) ++at;
            if (end - at > 3) return std::nullopt;
            int written = 0;
            for (; at < end; ++at) written = written * 10 + (*at - '0');
            exponent += down ? -written : written;
        }
        if (exponent < -22 || exponent > 22) return std::nullopt;
        const auto m = static_cast<double>(mantissa);
        const double value = exponent < 0 ? m / kPowers[-exponent] : m * kPowers[exponent];
        return negative ? -value : value;
    }

    bool Number(json& out) {
        const char* start = at_;
        const bool negative = Is('-');
        if (negative) ++at_;
        const char* digits = at_;
        if (Is('0')) {
            ++at_;
        } else if (at_ < end_ && *at_ >= '1' && *at_ <= '9') {
            while (at_ < end_ && Digit(*at_)) ++at_;
        } else {
            return false;
        }
        const char* wholeEnd = at_;
        bool whole = true;
        if (Is('.')) {
            whole = false;
            ++at_;
            if (at_ == end_ || !Digit(*at_)) return false;
            while (at_ < end_ && Digit(*at_)) ++at_;
        }
        if (Is('e') || Is('E')) {
            whole = false;
            ++at_;
            if (Is('+') || Is('-')) ++at_;
            if (at_ == end_ || !Digit(*at_)) return false;
            while (at_ < end_ && Digit(*at_)) ++at_;
        }
        if (whole) {
            // Up to 18 digits fit either kind; longer ones may not, and are the careful reader's.
            if (wholeEnd - digits > 18) return false;
            std::uint64_t value = 0;
            for (const char* d = digits; d < wholeEnd; ++d) value = value * 10 + static_cast<std::uint64_t>(*d - '0');
            if (negative) out = -static_cast<std::int64_t>(value);
            else out = value;
            return true;
        }
        if (const std::optional<double> quick = QuickDecimal(digits, at_, negative)) {
            out = *quick;
            return true;
        }
        // The careful reader also reads the number with strtod, from a copy that ends in a zero byte.
        char copy[64];
        const auto length = static_cast<std::size_t>(at_ - start);
        if (length >= sizeof copy) return false;
        std::string_view(start, length).copy(copy, length);
        copy[length] = '\0';
        char* stop = nullptr;
        const double value = std::strtod(copy, &stop);
        if (stop != copy + length || !std::isfinite(value)) return false;
        out = value;
        return true;
    }

private:
    const char* at_;
    const char* end_;
};
