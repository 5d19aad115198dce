// JSON text parser. Works on the caller's text in place; values and members are collected on
// two stacks shared by all levels and moved into their containers once each container closes,
// so containers are allocated at their final size.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <span>
#include <vector>

#include "util/error.h"
#include "util/json/array.h"
#include "util/json/object.h"
#include "util/json/object_access.h"
#include "util/json/text.h"

namespace ojson {

namespace {

// The white space of isspace in the "C" locale, whatever locale the process runs in.
constexpr auto kSpace = [] {
    std::array<bool, 256> table{};
    for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) table[c] = true;
    return table;
}();

// Bytes of a number token. A capital E ends the token.
constexpr auto kNumberByte = [] {
    std::array<bool, 256> table{};
    for (unsigned char c : {'+', '-', '.', 'e'}) table[c] = true;
    for (unsigned char c = '0'; c <= '9'; ++c) table[c] = true;
    return table;
}();

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Reads up to four hex digits at `pos`; returns how many were read.
int readHexUnit(std::string_view in, std::size_t pos, char32_t& unit) {
    unit = 0;
    int digits = 0;
    for (; digits < 4 && pos + digits < in.size(); ++digits) {
        int d = hexDigit(in[pos + digits]);
        if (d < 0) break;
        unit = unit * 16 + static_cast<char32_t>(d);
    }
    return digits;
}

// Removes the escapes of JSON text. A \u escape with fewer than four hex digits still takes the
// four bytes after the "u" (as older files expect); a surrogate pair becomes one character and a
// lone surrogate is dropped. An unknown escape is dropped with its backslash.
void unescape(std::string_view in, std::string& out) {
    out.clear();
    out.reserve(in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        const void* slash = std::memchr(in.data() + i, '\\', in.size() - i);
        std::size_t stop = slash ? static_cast<std::size_t>(static_cast<const char*>(slash) - in.data()) : in.size();
        out.append(in.data() + i, stop - i);
        i = stop;
        if (i == in.size()) break;
        if (i + 1 == in.size()) {  // a final lone backslash stays
            out.push_back('\\');
            break;
        }
        char escape = in[i + 1];
        i += 2;
        switch (escape) {
            case 'n': out.push_back('\n'); break;
            case 't': out.push_back('\t'); break;
            case 'r': out.push_back('\r'); break;
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case '/': out.push_back('/'); break;
            case '"': out.push_back('"'); break;
            case '\\': out.push_back('\\'); break;
            case 'u': {
                char32_t unit;
                int digits = readHexUnit(in, i, unit);
                if (digits == 0) break;  // only the "u" is consumed
                i += std::min<std::size_t>(4, in.size() - i);
                if (unit >= 0xD800 && unit <= 0xDBFF && digits == 4 && i + 6 <= in.size() && in[i] == '\\' &&
                    in[i + 1] == 'u') {
                    char32_t low;
                    if (readHexUnit(in, i + 2, low) == 4 && low >= 0xDC00 && low <= 0xDFFF) {
                        appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                        i += 6;
                        break;
                    }
                }
                if (unit < 0xD800 || unit > 0xDFFF) appendUtf8(out, unit);
                break;
            }
            default: break;
        }
    }
}

[[noreturn]] void fail(const char* text) { throwRuntimeError(text); }

class TextParser {
public:
    explicit TextParser(std::string_view text) : cur_(text.data()), end_(text.data() + text.size()) {}

    // Parses one value of the target's kind; returns the text it occupies.
    std::string_view parseRoot(Value& target) {
        skipSpace();
        const char* start = cur_;
        parseValue(target, 0);
        return {start, static_cast<std::size_t>(cur_ - start)};
    }

private:
    void skipSpace() {
        while (cur_ != end_ && kSpace[static_cast<unsigned char>(*cur_)]) ++cur_;
    }

    static ValuePtr makeValue(char first) {
        switch (first) {
            case '"': return std::make_unique<String>();
            case '[': return std::make_unique<Array>();
            case '{': return std::make_unique<Object>();
            case 't':
            case 'f': return std::make_unique<Boolean>();
            case 'n': return std::make_unique<Null>();
            default:
                if (first == '-' || (first >= '0' && first <= '9')) return std::make_unique<Number>();
                return nullptr;
        }
    }

    // `depth` is the number of containers around the value.
    void parseValue(Value& target, unsigned depth) {
        switch (target.type()) {
            case Type::String: parseString(static_cast<String&>(target).payload()); break;
            case Type::Number: parseNumber(static_cast<Number&>(target)); break;
            case Type::Object: parseObject(static_cast<Object&>(target), depth + 1); break;
            case Type::Array: parseArray(static_cast<Array&>(target), depth + 1); break;
            case Type::Boolean: parseBoolean(static_cast<Boolean&>(target)); break;
            case Type::Null: parseNull(); break;
            case Type::Binary: break;  // no text form: consumes nothing
        }
    }

    // The position of the quote that closes a string starting at `from`: the next quote with an
    // even number of backslashes right before it. Null when there is none.
    const char* findClosingQuote(const char* from) const {
        for (const char* p = from;;) {
            auto quote = static_cast<const char*>(std::memchr(p, '"', static_cast<std::size_t>(end_ - p)));
            if (!quote) return nullptr;
            const char* q = quote;
            while (q != from && q[-1] == '\\') --q;
            if ((quote - q) % 2 == 0) return quote;
            p = quote + 1;
        }
    }

    // Reads a quoted text at the current position (a quote) into `out`, unescaped.
    bool readQuoted(std::string& out) {
        const char* start = cur_ + 1;
        const char* close = findClosingQuote(start);
        if (!close) return false;
        std::string_view content(start, static_cast<std::size_t>(close - start));
        if (std::memchr(content.data(), '\\', content.size()))
            unescape(content, out);
        else
            out.assign(content);
        cur_ = close + 1;
        return true;
    }

    void parseString(std::string& out) {
        skipSpace();
        if (cur_ == end_ || *cur_ != '"' || !readQuoted(out)) fail("string expected");
    }

    void parseNumber(Number& target) {
        skipSpace();
        const char* start = cur_;
        bool floating = false;
        for (; cur_ != end_ && kNumberByte[static_cast<unsigned char>(*cur_)]; ++cur_)
            floating |= *cur_ == '.' || *cur_ == 'e';
        const char* first = start;
        // A leading plus sign is accepted before a digit or a point, as scanf did.
        if (first != cur_ && *first == '+' && first + 1 != cur_ && first[1] != '-' && first[1] != '+') ++first;
        if (first == cur_) fail("number expected");

        if (!floating) {
            i64 value;
            auto [end, error] = std::from_chars(first, cur_, value);
            if (end == cur_ && error == std::errc()) {
                target.setInt64(value);
                return;
            }
            // An integer beyond 64 bits is kept as the nearest double.
            if (end != cur_ || error != std::errc::result_out_of_range) fail("number expected");
        }
        double value;
        auto [end, error] = std::from_chars(first, cur_, value);
        if (end != cur_) fail("number expected");
        if (error == std::errc::result_out_of_range) {
            // Underflow reads as zero; a number beyond the double range is an error.
            const char* e = static_cast<const char*>(std::memchr(first, 'e', static_cast<std::size_t>(cur_ - first)));
            if (!e || e + 1 == cur_ || e[1] != '-') fail("number expected");
            value = *first == '-' ? -0.0 : 0.0;
        } else if (error != std::errc()) {
            fail("number expected");
        }
        target.setDouble(value);
    }

    void parseBoolean(Boolean& target) {
        skipSpace();
        std::size_t left = static_cast<std::size_t>(end_ - cur_);
        if (left >= 4 && std::memcmp(cur_, "true", 4) == 0) {
            target.set(true);
            cur_ += 4;
        } else if (left >= 5 && std::memcmp(cur_, "false", 5) == 0) {
            target.set(false);
            cur_ += 5;
        } else {
            fail("false or true expected");
        }
    }

    void parseNull() {
        skipSpace();
        if (end_ - cur_ < 4 || std::memcmp(cur_, "null", 4) != 0) fail("null expected");
        cur_ += 4;
    }

    void parseObject(Object& target, unsigned depth) {
        if (depth > kMaxNestingDepth) fail("nesting too deep");
        skipSpace();
        if (cur_ == end_ || *cur_ != '{') fail("object expected");
        ++cur_;
        const std::size_t base = members_.size();
        try {
            for (;;) {
                skipSpace();
                if (cur_ == end_) fail("object expected");
                if (*cur_ == '}') break;
                if (*cur_ != '"') fail("\" expected");
                std::string key;
                if (!readQuoted(key)) fail("object expected");
                skipSpace();
                if (cur_ == end_ || *cur_ != ':') fail(": expected");
                ++cur_;
                skipSpace();
                if (cur_ == end_) fail("EOF");
                // A byte that starts no value leaves the member out ("k":} or "k":,).
                if (ValuePtr value = makeValue(*cur_)) {
                    Value& member = *value;
                    members_.push_back(Member{std::move(key), std::move(value)});
                    parseValue(member, depth);
                }
                skipSpace();
                if (cur_ == end_) fail("object expected");
                if (*cur_ == '}') break;
                if (*cur_ != ',') fail(", expected");
                ++cur_;
            }
        } catch (...) {
            // What was read so far stays in the target.
            takeMembers(target, base);
            throw;
        }
        ++cur_;
        takeMembers(target, base);
    }

    void takeMembers(Object& target, std::size_t base) {
        std::span<Member> read = std::span(members_).subspan(base);
        detail::appendMembers(target, read, detail::DuplicateKeys::Merge);
        members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(base), members_.end());
    }

    void parseArray(Array& target, unsigned depth) {
        if (depth > kMaxNestingDepth) fail("nesting too deep");
        skipSpace();
        if (cur_ == end_ || *cur_ != '[') fail("[ expected");
        ++cur_;
        const std::size_t base = elements_.size();
        try {
            for (;;) {
                skipSpace();
                if (cur_ == end_) fail("[ expected");
                if (*cur_ == ']') break;
                ValuePtr value = makeValue(*cur_);
                if (!value) fail("unknown token");
                Value& element = *value;
                elements_.push_back(std::move(value));
                parseValue(element, depth);
                skipSpace();
                if (cur_ == end_) fail("[ expected");
                if (*cur_ == ']') break;
                if (*cur_ != ',') fail(", expected");
                ++cur_;
            }
        } catch (...) {
            takeElements(target, base);
            throw;
        }
        ++cur_;
        takeElements(target, base);
    }

    void takeElements(Array& target, std::size_t base) {
        auto& into = target.payload();
        auto from = elements_.begin() + static_cast<std::ptrdiff_t>(base);
        if (into.empty()) into.reserve(static_cast<std::size_t>(elements_.end() - from));
        into.insert(into.end(), std::make_move_iterator(from), std::make_move_iterator(elements_.end()));
        elements_.erase(from, elements_.end());
    }

    const char* cur_;
    const char* end_;
    std::vector<Member> members_;
    std::vector<ValuePtr> elements_;
};

}  // namespace

std::string_view Value::parse(std::string_view text) {
    TextParser parser(text);
    return parser.parseRoot(*this);
}

ValuePtr parse(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && kSpace[static_cast<unsigned char>(text[start])]) ++start;
    if (start == text.size()) return nullptr;
    ValuePtr root;
    if (text[start] == '{')
        root = std::make_unique<Object>();
    else if (text[start] == '[')
        root = std::make_unique<Array>();
    else
        return nullptr;
    try {
        root->parse(text.substr(start));
    } catch (...) {
        return nullptr;  // the error text stays recorded as the last error
    }
    return root;
}

ValuePtr parse(const char* text, std::size_t length) { return parse(std::string_view(text, length)); }

Shared<Value> parseShared(std::string_view text) { return Shared<Value>(parse(text)); }

Shared<Value> parseShared(const char* text, std::size_t length) { return parseShared(std::string_view(text, length)); }

}  // namespace ojson
