#pragma once
// The JSON document model: a tree of polymorphic values owned by their containers.
// This header holds the value base and the five scalar kinds; containers live in
// object.h and array.h, and json.h includes all of them.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "util/float_to_int.h"
#include "util/types.h"

namespace ojson {

// The kind of a value. The numbers are stored in documents and compared by callers.
enum class Type : u8 {
    String = 0,
    Number = 1,
    Object = 2,
    Array = 3,
    Boolean = 4,
    Binary = 5,
    Null = 6,
};

// Deepest nesting of containers that the text parser and the MessagePack reader accept; deeper
// input is an error, so hostile input cannot exhaust the stack.
inline constexpr unsigned kMaxNestingDepth = 512;

// "string", "number", ... for the seven kinds, "undefined" for any other number.
std::string_view typeName(Type type);

class String;
class Number;
class Object;
class Array;
class Boolean;
class Binary;
class Null;

class Value {
public:
    Value() = default;
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;
    virtual ~Value() = default;

    virtual Type type() const = 0;
    bool is(Type kind) const { return type() == kind; }

    // This value as the given class, or null when it is of another kind.
    String* asString();
    Number* asNumber();
    Object* asObject();
    Binary* asBinary();
    Array* asArray();
    Boolean* asBoolean();
    Null* asNull();
    const String* asString() const;
    const Number* asNumber() const;
    const Object* asObject() const;
    const Binary* asBinary() const;
    const Array* asArray() const;
    const Boolean* asBoolean() const;
    const Null* asNull() const;

    // This value as the given class; raises "Failed to cast to JSON <Kind>" on another kind.
    String& castString();
    Number& castNumber();
    Object& castObject();
    Binary& castBinary();
    Array& castArray();
    Boolean& castBoolean();
    Null& castNull();
    const String& castString() const;
    const Number& castNumber() const;
    const Object& castObject() const;
    const Binary& castBinary() const;
    const Array& castArray() const;
    const Boolean& castBoolean() const;
    const Null& castNull() const;

    // JSON text of this value, compact or pretty (tab-indented), written at the given depth.
    std::string write(bool pretty = false, unsigned depth = 0) const;
    // Appends the MessagePack form of this value.
    void writeMsgpack(std::vector<u8>& out) const;
    // Reads JSON text into this value (containers add to what they hold) and returns the part
    // of the text the value occupies. Raises on malformed text.
    std::string_view parse(std::string_view text);
    // Replaces this value's content with the decoded MessagePack bytes when their root has this
    // value's kind. False (and this value unchanged) on any decoding error or another kind.
    bool readMsgpack(std::span<const u8> bytes);
};

using ValuePtr = std::unique_ptr<Value>;

class String final : public Value {
public:
    String() = default;
    explicit String(std::string_view text) : text_(text) {}

    static constexpr Type kType = Type::String;
    Type type() const override { return kType; }

    // Stores the bytes as given. Escapes belong to the JSON text form and are removed only by
    // the text parser, so text set by code is never altered.
    void set(std::string_view text) { text_.assign(text); }

    std::string& payload() { return text_; }
    const std::string& payload() const { return text_; }

private:
    std::string text_;
};

// An integer or a double. Unsigned 64-bit values are kept as the same 64 bits.
class Number final : public Value {
public:
    Number() = default;

    static constexpr Type kType = Type::Number;
    Type type() const override { return kType; }

    void setFloat(float value) { setDouble(static_cast<double>(value)); }
    void setDouble(double value) {
        double_ = value;
        isFloat_ = true;
    }
    void setInt64(i64 value) {
        int_ = value;
        isFloat_ = false;
    }
    void setUInt64(u64 value) { setInt64(static_cast<i64>(value)); }
    void setInt32(i32 value) { setInt64(value); }
    void setUInt32(u32 value) { setInt64(value); }
    void setUInt16(u16 value) { setInt64(value); }

    // A floating payload is truncated toward zero; one beyond the 64-bit range saturates and NaN
    // reads as 0, so no document can reach an undefined conversion.
    i64 toInt64() const { return isFloat_ ? truncateToInt64(double_) : int_; }
    double toDouble() const { return isFloat_ ? double_ : static_cast<double>(int_); }
    bool isFloat() const { return isFloat_; }
    bool isInteger() const { return !isFloat_; }

private:
    union {
        i64 int_ = 0;
        double double_;
    };
    bool isFloat_ = false;
};

class Boolean final : public Value {
public:
    Boolean() = default;
    explicit Boolean(bool flag) : flag_(flag) {}

    static constexpr Type kType = Type::Boolean;
    Type type() const override { return kType; }

    bool& value() { return flag_; }
    bool value() const { return flag_; }
    void set(bool flag) { flag_ = flag; }

private:
    bool flag_ = false;
};

// Raw bytes. They have a MessagePack form but no JSON text form.
class Binary final : public Value {
public:
    Binary() = default;

    static constexpr Type kType = Type::Binary;
    Type type() const override { return kType; }

    std::vector<u8>& payload() { return bytes_; }
    const std::vector<u8>& payload() const { return bytes_; }

private:
    std::vector<u8> bytes_;
};

class Null final : public Value {
public:
    static constexpr Type kType = Type::Null;
    Type type() const override { return kType; }
};

}  // namespace ojson
