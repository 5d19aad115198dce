// JSON text writer. The whole document is appended to one output string.

#include <array>
#include <charconv>
#include <cmath>

#include <fmt/compile.h>
#include <fmt/format.h>

#include "util/json/array.h"
#include "util/json/object.h"
#include "util/json/text.h"

namespace ojson {

namespace {

// Escape for each byte: 0 = written as it is, otherwise the letter of a short escape or 'u'.
constexpr auto kEscapes = [] {
    std::array<char, 256> table{};
    for (int c = 0; c < 0x20; ++c) table[c] = 'u';
    table['\b'] = 'b';
    table['\f'] = 'f';
    table['\n'] = 'n';
    table['\r'] = 'r';
    table['\t'] = 't';
    table['"'] = '"';
    table['\\'] = '\\';
    return table;
}();

// A double quote, the text with quotes, backslashes and control bytes escaped, a double quote.
// Other bytes (UTF-8 or not) are written as they are.
void appendQuoted(std::string& out, std::string_view text) {
    out.push_back('"');
    const char* run = text.data();
    const char* end = run + text.size();
    for (const char* p = run; p != end; ++p) {
        char escape = kEscapes[static_cast<unsigned char>(*p)];
        if (!escape) continue;
        out.append(run, p);
        run = p + 1;
        if (escape == 'u') {
            static constexpr char kHex[] = "0123456789abcdef";
            const auto byte = static_cast<unsigned char>(*p);
            const char unit[6] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 15]};
            out.append(unit, sizeof unit);
        } else {
            const char pair[2] = {'\\', escape};
            out.append(pair, 2);
        }
    }
    out.append(run, end);
    out.push_back('"');
}

void appendNumber(std::string& out, const Number& number) {
    char buffer[32];
    char* end;
    if (number.isInteger()) {
        end = std::to_chars(buffer, buffer + sizeof buffer, number.toInt64()).ptr;
    } else {
        double value = number.toDouble();
        if (!std::isfinite(value)) {
            out.append("0.0");
            return;
        }
        // Shortest text that reads back to the same double.
        end = fmt::format_to(buffer, FMT_COMPILE("{}"), value);
    }
    out.append(buffer, end);
}

void appendIndent(std::string& out, bool pretty, unsigned depth) {
    if (!pretty) return;
    out.push_back('\n');
    out.append(depth, '\t');
}

void appendValue(std::string& out, const Value* value, bool pretty, unsigned depth);

void appendObject(std::string& out, const Object& object, bool pretty, unsigned depth) {
    out.push_back('{');
    bool first = true;
    for (const Member& member : object) {
        if (!first) out.push_back(',');
        first = false;
        appendIndent(out, pretty, depth + 1);
        appendQuoted(out, member.key);
        out.push_back(':');
        appendValue(out, member.value.get(), pretty, depth + 1);
    }
    appendIndent(out, pretty, depth);
    out.push_back('}');
}

void appendArray(std::string& out, const Array& array, bool pretty, unsigned depth) {
    out.push_back('[');
    bool first = true;
    for (const ValuePtr& element : array.payload()) {
        if (!first) out.push_back(',');
        first = false;
        // Elements are written at the array's own depth; objects start on a line of their own.
        if (pretty && element && element->is(Type::Object)) appendIndent(out, true, depth);
        appendValue(out, element.get(), pretty, depth);
    }
    out.push_back(']');
}

void appendValue(std::string& out, const Value* value, bool pretty, unsigned depth) {
    if (!value) {
        out.append("null");
        return;
    }
    switch (value->type()) {
        case Type::String: appendQuoted(out, static_cast<const String*>(value)->payload()); break;
        case Type::Number: appendNumber(out, *static_cast<const Number*>(value)); break;
        case Type::Object: appendObject(out, *static_cast<const Object*>(value), pretty, depth); break;
        case Type::Array: appendArray(out, *static_cast<const Array*>(value), pretty, depth); break;
        case Type::Boolean: out.append(static_cast<const Boolean*>(value)->value() ? "true" : "false"); break;
        case Type::Null: out.append("null"); break;
        case Type::Binary: break;  // no text form
    }
}

}  // namespace

std::string Value::write(bool pretty, unsigned depth) const {
    std::string out;
    appendValue(out, this, pretty, depth);
    return out;
}

std::string indent(bool pretty, unsigned depth) {
    std::string out;
    appendIndent(out, pretty, depth);
    return out;
}

}  // namespace ojson
