#pragma once
// JSON object: members kept in ascending byte order of their keys.

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "util/json/value.h"
#include "util/types.h"

namespace ojson {

namespace detail {
struct ObjectAccess;
}

struct Member {
    std::string key;
    ValuePtr value;
};

class Object final : public Value {
public:
    using const_iterator = std::vector<Member>::const_iterator;

    Object() = default;

    static constexpr Type kType = Type::Object;
    Type type() const override { return kType; }

    // ---- lookups: never change the object, never allocate ----

    Value* find(std::string_view key);
    const Value* find(std::string_view key) const;

    // The member as that class, or null when it is absent or of another kind.
    String* tryGetString(std::string_view key);
    Number* tryGetNumber(std::string_view key);
    Object* tryGetObject(std::string_view key);
    Binary* tryGetBinary(std::string_view key);
    Array* tryGetArray(std::string_view key);
    Boolean* tryGetBoolean(std::string_view key);
    Null* tryGetNull(std::string_view key);
    const String* tryGetString(std::string_view key) const;
    const Number* tryGetNumber(std::string_view key) const;
    const Object* tryGetObject(std::string_view key) const;
    const Binary* tryGetBinary(std::string_view key) const;
    const Array* tryGetArray(std::string_view key) const;
    const Boolean* tryGetBoolean(std::string_view key) const;
    const Null* tryGetNull(std::string_view key) const;

    // The member as that class. Raises "No such JSON element named <key>" when absent and
    // "Unexpected JSON type in parameter "<key>" (wanted <kind>, got <kind>)" on another kind.
    String& getString(std::string_view key);
    Number& getNumber(std::string_view key);
    Object& getObject(std::string_view key);
    Binary& getBinary(std::string_view key);
    Array& getArray(std::string_view key);
    Boolean& getBoolean(std::string_view key);
    Null& getNull(std::string_view key);
    const String& getString(std::string_view key) const;
    const Number& getNumber(std::string_view key) const;
    const Object& getObject(std::string_view key) const;
    const Binary& getBinary(std::string_view key) const;
    const Array& getArray(std::string_view key) const;
    const Boolean& getBoolean(std::string_view key) const;
    const Null& getNull(std::string_view key) const;

    // Copy the member into the variable and return true; false (variable untouched) when the
    // member is absent or of another kind. Integers take the low bits of Number::toInt64.
    bool readString(std::string_view key, std::string& out) const;
    bool readBoolean(std::string_view key, bool& out) const;
    bool readNumber(std::string_view key, double& out) const;
    bool readNumber(std::string_view key, float& out) const;
    bool readNumber(std::string_view key, i64& out) const;
    bool readNumber(std::string_view key, u64& out) const;
    bool readNumber(std::string_view key, i32& out) const;
    bool readNumber(std::string_view key, u32& out) const;
    bool readNumber(std::string_view key, i16& out) const;
    bool readNumber(std::string_view key, u16& out) const;

    // ---- setters and factories ----

    // Inserts or replaces the member (the old value is destroyed) and returns the stored value.
    // A null value removes the member, so an object never holds an empty entry.
    Value* set(std::string_view key, ValuePtr value);
    template <std::derived_from<Value> T>
    T* set(std::string_view key, std::unique_ptr<T> value) {
        T* stored = value.get();
        set(key, ValuePtr(std::move(value)));
        return stored;
    }

    // The member of that kind, created empty when absent. A member of another kind is replaced
    // by a fresh value of the wanted kind; one of the wanted kind is returned as it is.
    String& putString(std::string_view key);
    Number& putNumber(std::string_view key);
    Object& putObject(std::string_view key);
    Binary& putBinary(std::string_view key);
    Array& putArray(std::string_view key);
    Boolean& putBoolean(std::string_view key);
    Null& putNull(std::string_view key);

    bool setBoolean(std::string_view key, bool flag);
    void setFloat(std::string_view key, float value);
    void setDouble(std::string_view key, double value);
    void setInt64(std::string_view key, i64 value);
    void setInt32(std::string_view key, i32 value);
    void setUInt32(std::string_view key, u32 value);
    void setUInt16(std::string_view key, u16 value);
    String& setString(std::string_view key, std::string_view text);
    String& setString(std::string_view key, const std::string& text) {
        return setString(key, std::string_view(text));
    }
    String& setString(std::string_view key, const char* text) {
        return setString(key, std::string_view(text));
    }

    // ---- whole-object operations ----

    // Calls back with every member in ascending (or descending) key order.
    void forEach(Func<void(std::string_view key, Value& value)> callback);
    void forEachReverse(Func<void(std::string_view key, Value& value)> callback);

    // Destroys own members and takes over all members of `other`, which is left empty.
    void assign(Object&& other);
    // Takes over the members of `other` whose keys are absent here; the rest of `other` is
    // destroyed and this object keeps its own values. `other` is left empty.
    void merge(Object&& other);
    void clear() { members_.clear(); }

    std::size_t size() const { return members_.size(); }
    bool empty() const { return members_.empty(); }
    const_iterator begin() const { return members_.begin(); }
    const_iterator end() const { return members_.end(); }

private:
    friend struct detail::ObjectAccess;

    template <class T>
    T& put(std::string_view key);
    template <class T>
    T* tryGet(std::string_view key) const;
    template <class T>
    T& get(std::string_view key) const;

    // Index of the first member whose key is not below `key`.
    std::size_t lowerBound(std::string_view key) const;

    std::vector<Member> members_;
};

}  // namespace ojson
