#include "util/json/object.h"

#include <algorithm>

#include "util/error.h"
#include "util/json/array.h"
#include "util/json/object_access.h"

namespace ojson {

std::size_t Object::lowerBound(std::string_view key) const {
    // Documents are mostly built and read in key order: try the end first.
    if (members_.empty() || std::string_view(members_.back().key) < key) return members_.size();
    auto it = std::lower_bound(members_.begin(), members_.end(), key,
                               [](const Member& m, std::string_view k) { return std::string_view(m.key) < k; });
    return static_cast<std::size_t>(it - members_.begin());
}

Value* Object::find(std::string_view key) {
    std::size_t i = lowerBound(key);
    return i < members_.size() && members_[i].key == key ? members_[i].value.get() : nullptr;
}

const Value* Object::find(std::string_view key) const { return const_cast<Object*>(this)->find(key); }

template <class T>
T* Object::tryGet(std::string_view key) const {
    const Value* value = find(key);
    return value && value->type() == T::kType ? static_cast<T*>(const_cast<Value*>(value)) : nullptr;
}

template <class T>
T& Object::get(std::string_view key) const {
    const Value* value = find(key);
    if (!value) throwErrorText("No such JSON element named {}", key);
    if (value->type() != T::kType)
        throwErrorText("Unexpected JSON type in parameter \"{}\" (wanted {}, got {})", key, typeName(T::kType),
                       typeName(value->type()));
    return *static_cast<T*>(const_cast<Value*>(value));
}

template <class T>
T& Object::put(std::string_view key) {
    std::size_t i = lowerBound(key);
    if (i < members_.size() && members_[i].key == key) {
        Value* existing = members_[i].value.get();
        if (existing && existing->type() == T::kType) return static_cast<T&>(*existing);
        // Callers use the result as the wanted kind at once: never hand out another kind.
        auto fresh = std::make_unique<T>();
        T& stored = *fresh;
        members_[i].value = std::move(fresh);
        return stored;
    }
    auto fresh = std::make_unique<T>();
    T& stored = *fresh;
    members_.insert(members_.begin() + static_cast<std::ptrdiff_t>(i), Member{std::string(key), std::move(fresh)});
    return stored;
}

#define OJSON_OBJECT_KIND_ACCESS(Class)                                                                  \
    Class* Object::tryGet##Class(std::string_view key) { return tryGet<Class>(key); }                  \
    const Class* Object::tryGet##Class(std::string_view key) const { return tryGet<Class>(key); }      \
    Class& Object::get##Class(std::string_view key) { return get<Class>(key); }                        \
    const Class& Object::get##Class(std::string_view key) const { return get<Class>(key); }            \
    Class& Object::put##Class(std::string_view key) { return put<Class>(key); }

OJSON_OBJECT_KIND_ACCESS(String)
OJSON_OBJECT_KIND_ACCESS(Number)
OJSON_OBJECT_KIND_ACCESS(Object)
OJSON_OBJECT_KIND_ACCESS(Binary)
OJSON_OBJECT_KIND_ACCESS(Array)
OJSON_OBJECT_KIND_ACCESS(Boolean)
OJSON_OBJECT_KIND_ACCESS(Null)

#undef OJSON_OBJECT_KIND_ACCESS

bool Object::readString(std::string_view key, std::string& out) const {
    const String* value = tryGetString(key);
    if (!value) return false;
    out = value->payload();
    return true;
}

bool Object::readBoolean(std::string_view key, bool& out) const {
    const Boolean* value = tryGetBoolean(key);
    if (!value) return false;
    out = value->value();
    return true;
}

bool Object::readNumber(std::string_view key, double& out) const {
    const Number* value = tryGetNumber(key);
    if (!value) return false;
    out = value->toDouble();
    return true;
}

bool Object::readNumber(std::string_view key, float& out) const {
    const Number* value = tryGetNumber(key);
    if (!value) return false;
    out = static_cast<float>(value->toDouble());
    return true;
}

namespace {

// Integer variables take the low bits of the 64-bit reading.
template <class Int>
bool readInteger(const Number* value, Int& out) {
    if (!value) return false;
    out = static_cast<Int>(value->toInt64());
    return true;
}

}  // namespace

bool Object::readNumber(std::string_view key, i64& out) const { return readInteger(tryGetNumber(key), out); }
bool Object::readNumber(std::string_view key, u64& out) const { return readInteger(tryGetNumber(key), out); }
bool Object::readNumber(std::string_view key, i32& out) const { return readInteger(tryGetNumber(key), out); }
bool Object::readNumber(std::string_view key, u32& out) const { return readInteger(tryGetNumber(key), out); }
bool Object::readNumber(std::string_view key, i16& out) const { return readInteger(tryGetNumber(key), out); }
bool Object::readNumber(std::string_view key, u16& out) const { return readInteger(tryGetNumber(key), out); }

Value* Object::set(std::string_view key, ValuePtr value) {
    std::size_t i = lowerBound(key);
    bool present = i < members_.size() && members_[i].key == key;
    if (!value) {
        if (present) members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(i));
        return nullptr;
    }
    Value* stored = value.get();
    if (present)
        members_[i].value = std::move(value);
    else
        members_.insert(members_.begin() + static_cast<std::ptrdiff_t>(i), Member{std::string(key), std::move(value)});
    return stored;
}

bool Object::setBoolean(std::string_view key, bool flag) {
    putBoolean(key).set(flag);
    return flag;
}

void Object::setFloat(std::string_view key, float value) { putNumber(key).setFloat(value); }
void Object::setDouble(std::string_view key, double value) { putNumber(key).setDouble(value); }
void Object::setInt64(std::string_view key, i64 value) { putNumber(key).setInt64(value); }
void Object::setInt32(std::string_view key, i32 value) { putNumber(key).setInt32(value); }
void Object::setUInt32(std::string_view key, u32 value) { putNumber(key).setUInt32(value); }
void Object::setUInt16(std::string_view key, u16 value) { putNumber(key).setUInt16(value); }

String& Object::setString(std::string_view key, std::string_view text) {
    String& member = putString(key);
    member.set(text);
    return member;
}

void Object::forEach(Func<void(std::string_view key, Value& value)> callback) {
    // Indexing (not iterators) keeps a callback that changes the object from walking freed memory.
    for (std::size_t i = 0; i < members_.size(); ++i)
        if (Value* value = members_[i].value.get()) callback(members_[i].key, *value);
}

void Object::forEachReverse(Func<void(std::string_view key, Value& value)> callback) {
    for (std::size_t i = members_.size(); i-- > 0;)
        if (i < members_.size())
            if (Value* value = members_[i].value.get()) callback(members_[i].key, *value);
}

void Object::assign(Object&& other) {
    if (&other == this) return;
    members_ = std::move(other.members_);
    other.members_.clear();
}

void Object::merge(Object&& other) {
    if (&other == this) return;
    std::vector<Member> incoming = std::move(other.members_);
    other.members_.clear();
    if (incoming.empty()) return;

    // Both sides are in key order: one linear merge, own values winning on equal keys.
    std::vector<Member> merged;
    merged.reserve(members_.size() + incoming.size());
    auto own = members_.begin();
    for (Member& member : incoming) {
        while (own != members_.end() && own->key < member.key) merged.push_back(std::move(*own++));
        if (own != members_.end() && own->key == member.key) continue;
        merged.push_back(std::move(member));
    }
    while (own != members_.end()) merged.push_back(std::move(*own++));
    members_ = std::move(merged);
}

}  // namespace ojson
