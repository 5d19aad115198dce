// MessagePack form of documents, encoded and bounds-checked with msgpuck. The reader trusts no
// length in the input: every count is checked against the bytes left before anything is built,
// and nesting is limited, so corrupt or hostile bytes fail with an error.

#include "util/json/msgpack.h"

#include <msgpuck.h>

#include <limits>
#include <typeinfo>

#include "util/error.h"
#include "util/json/array.h"
#include "util/json/object.h"
#include "util/json/object_access.h"

namespace ojson {

namespace {

// ---- writing ----

char* grow(std::vector<u8>& out, std::size_t count) {
    std::size_t used = out.size();
    out.resize(used + count);
    return reinterpret_cast<char*>(out.data() + used);
}

u32 checkedLength(std::size_t length) {
    if (length > std::numeric_limits<u32>::max()) throwRuntimeError("msgpack: value too large");
    return static_cast<u32>(length);
}

void writeText(std::vector<u8>& out, std::string_view text) {
    u32 length = checkedLength(text.size());
    mp_encode_str(grow(out, mp_sizeof_str(length)), text.data(), length);
}

void writeValue(std::vector<u8>& out, const Value* value) {
    if (!value) {
        mp_encode_nil(grow(out, mp_sizeof_nil()));
        return;
    }
    switch (value->type()) {
        case Type::Null: mp_encode_nil(grow(out, mp_sizeof_nil())); break;
        case Type::Boolean: {
            bool flag = static_cast<const Boolean*>(value)->value();
            mp_encode_bool(grow(out, mp_sizeof_bool(flag)), flag);
            break;
        }
        case Type::Number: {
            const auto* number = static_cast<const Number*>(value);
            if (number->isFloat()) {
                double d = number->toDouble();
                mp_encode_double(grow(out, mp_sizeof_double(d)), d);
            } else if (i64 v = number->toInt64(); v >= 0) {
                mp_encode_uint(grow(out, mp_sizeof_uint(static_cast<u64>(v))), static_cast<u64>(v));
            } else {
                mp_encode_int(grow(out, mp_sizeof_int(v)), v);
            }
            break;
        }
        case Type::String: writeText(out, static_cast<const String*>(value)->payload()); break;
        case Type::Binary: {
            const auto& bytes = static_cast<const Binary*>(value)->payload();
            u32 length = checkedLength(bytes.size());
            mp_encode_bin(grow(out, mp_sizeof_bin(length)), reinterpret_cast<const char*>(bytes.data()), length);
            break;
        }
        case Type::Array: {
            const auto& elements = static_cast<const Array*>(value)->payload();
            u32 count = checkedLength(elements.size());
            mp_encode_array(grow(out, mp_sizeof_array(count)), count);
            for (const ValuePtr& element : elements) writeValue(out, element.get());
            break;
        }
        case Type::Object: {
            const auto& object = *static_cast<const Object*>(value);
            u32 count = checkedLength(object.size());
            mp_encode_map(grow(out, mp_sizeof_map(count)), count);
            for (const Member& member : object) {
                writeText(out, member.key);
                writeValue(out, member.value.get());
            }
            break;
        }
    }
}

// ---- reading ----

[[noreturn]] void insufficientBytes() { throwRuntimeError("insufficient bytes"); }

class MsgpackReader {
public:
    MsgpackReader(const u8* data, std::size_t size)
        : cur_(reinterpret_cast<const char*>(data)), end_(cur_ + size) {}

    // `depth` is the number of containers around the value.
    ValuePtr read(unsigned depth) {
        if (cur_ == end_) insufficientBytes();
        const char first = *cur_;
        if (static_cast<u8>(first) == 0xC1) throwRuntimeError("parse error");  // never used
        switch (mp_typeof(first)) {
            case MP_NIL:
                ++cur_;
                return std::make_unique<Null>();
            case MP_BOOL: {
                auto value = std::make_unique<Boolean>();
                value->set(mp_decode_bool(&cur_));
                return value;
            }
            case MP_UINT: {
                need(mp_check_uint(cur_, end_));
                u64 raw = mp_decode_uint(&cur_);
                // The model stores integers signed; a larger positive value has no place in it.
                if (raw > static_cast<u64>(std::numeric_limits<i64>::max())) throw std::bad_cast();
                auto value = std::make_unique<Number>();
                value->setInt64(static_cast<i64>(raw));
                return value;
            }
            case MP_INT: {
                need(mp_check_int(cur_, end_));
                auto value = std::make_unique<Number>();
                value->setInt64(mp_decode_int(&cur_));
                return value;
            }
            case MP_FLOAT: {
                need(mp_check_float(cur_, end_));
                auto value = std::make_unique<Number>();
                value->setFloat(mp_decode_float(&cur_));
                return value;
            }
            case MP_DOUBLE: {
                need(mp_check_double(cur_, end_));
                auto value = std::make_unique<Number>();
                value->setDouble(mp_decode_double(&cur_));
                return value;
            }
            case MP_STR: {
                auto value = std::make_unique<String>();
                readText(value->payload());
                return value;
            }
            case MP_BIN: {
                need(mp_check_binl(cur_, end_));
                u32 length = mp_decode_binl(&cur_);
                if (length > left()) insufficientBytes();
                auto value = std::make_unique<Binary>();
                value->payload().assign(reinterpret_cast<const u8*>(cur_), reinterpret_cast<const u8*>(cur_) + length);
                cur_ += length;
                return value;
            }
            case MP_ARRAY: return readArray(depth + 1);
            case MP_MAP: return readMap(depth + 1);
            case MP_EXT: throwRuntimeError("msgpack: EXT not supported yet");
        }
        throwRuntimeError("parse error");
    }

private:
    std::size_t left() const { return static_cast<std::size_t>(end_ - cur_); }

    // msgpuck's checks return how many bytes a header lacks.
    static void need(std::ptrdiff_t missing) {
        if (missing > 0) insufficientBytes();
    }

    void readText(std::string& out) {
        need(mp_check_strl(cur_, end_));
        u32 length = mp_decode_strl(&cur_);
        if (length > left()) insufficientBytes();
        out.assign(cur_, length);
        cur_ += length;
    }

    static void checkDepth(unsigned depth) {
        if (depth > kMaxNestingDepth) throwRuntimeError("msgpack: nesting too deep");
    }

    ValuePtr readArray(unsigned depth) {
        need(mp_check_array(cur_, end_));
        u32 count = mp_decode_array(&cur_);
        // Every element takes at least one byte: a larger count cannot be honest.
        if (count > left()) insufficientBytes();
        checkDepth(depth);
        auto array = std::make_unique<Array>();
        const std::size_t base = elements_.size();
        for (u32 i = 0; i < count; ++i) elements_.push_back(read(depth));
        auto& into = array->payload();
        auto from = elements_.begin() + static_cast<std::ptrdiff_t>(base);
        into.reserve(count);
        into.insert(into.end(), std::make_move_iterator(from), std::make_move_iterator(elements_.end()));
        elements_.erase(from, elements_.end());
        return array;
    }

    ValuePtr readMap(unsigned depth) {
        need(mp_check_map(cur_, end_));
        u32 count = mp_decode_map(&cur_);
        // Every member takes at least two bytes.
        if (count > left() / 2) insufficientBytes();
        checkDepth(depth);
        auto object = std::make_unique<Object>();
        const std::size_t base = members_.size();
        for (u32 i = 0; i < count; ++i) {
            if (cur_ == end_) insufficientBytes();
            std::string key;
            if (mp_typeof(*cur_) == MP_STR) {
                readText(key);
            } else {
                // Decode the key first so that its own errors come out before the kind error.
                read(depth);
                throwRuntimeError("Failed to cast to JSON String");
            }
            ValuePtr value = read(depth);
            members_.push_back(Member{std::move(key), std::move(value)});
        }
        // A repeated key keeps the later value.
        detail::appendMembers(*object, std::span(members_).subspan(base), detail::DuplicateKeys::Replace);
        members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(base), members_.end());
        return object;
    }

    const char* cur_;
    const char* end_;
    std::vector<ValuePtr> elements_;
    std::vector<Member> members_;
};

// Moves the content of `from` (of the same kind) into `into`, destroying what `into` held.
void takeContent(Value& into, Value& from) {
    switch (into.type()) {
        case Type::String: static_cast<String&>(into).payload() = std::move(static_cast<String&>(from).payload()); break;
        case Type::Binary: static_cast<Binary&>(into).payload() = std::move(static_cast<Binary&>(from).payload()); break;
        case Type::Array: static_cast<Array&>(into).payload() = std::move(static_cast<Array&>(from).payload()); break;
        case Type::Object: static_cast<Object&>(into).assign(std::move(static_cast<Object&>(from))); break;
        case Type::Boolean: static_cast<Boolean&>(into).set(static_cast<Boolean&>(from).value()); break;
        case Type::Number: {
            const auto& number = static_cast<const Number&>(from);
            if (number.isFloat())
                static_cast<Number&>(into).setDouble(number.toDouble());
            else
                static_cast<Number&>(into).setInt64(number.toInt64());
            break;
        }
        case Type::Null: break;
    }
}

}  // namespace

void Value::writeMsgpack(std::vector<u8>& out) const { writeValue(out, this); }

ValuePtr fromMsgpack(const u8* data, std::size_t size) {
    MsgpackReader reader(data, size);
    return reader.read(0);
}

ValuePtr fromMsgpackReader(ByteReader& reader) {
    if (reader.position > reader.size) throwRuntimeError("msgpack: read error");
    ValuePtr value = fromMsgpack(reader.data + reader.position, reader.size - reader.position);
    reader.position = reader.size;
    return value;
}

bool Value::readMsgpack(std::span<const u8> bytes) {
    try {
        ValuePtr root = fromMsgpack(bytes.data(), bytes.size());
        if (is(Type::Null)) return true;
        if (root->type() != type()) {
            if (is(Type::Object)) throwRuntimeError("Invalid MsgPack file");
            return false;
        }
        takeContent(*this, *root);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace ojson
