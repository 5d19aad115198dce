#pragma once
// JSON array: owned elements in order. Callers read and fill the element vector directly.

#include <concepts>
#include <memory>
#include <vector>

#include "util/json/value.h"
#include "util/types.h"

namespace ojson {

class Array final : public Value {
public:
    Array() = default;

    static constexpr Type kType = Type::Array;
    Type type() const override { return kType; }

    std::vector<ValuePtr>& payload() { return elements_; }
    const std::vector<ValuePtr>& payload() const { return elements_; }

    // Append a new value of that kind (empty, integer 0 or false) and return it.
    String& addString();
    Number& addNumber();
    Object& addObject();
    Binary& addBinary();
    Array& addArray();
    Boolean& addBoolean();
    Null& addNull();

    // The element at `index` as a float. Past the end raises "Array index of of range" (sic, the
    // text callers match); an element that is not a number raises "Invalid element type: '<its
    // JSON text>' for type 'oju2::Ref<float>'".
    float floatAt(std::size_t index) const;

    // Appends a value built by the caller and returns it.
    Value& add(ValuePtr value);
    template <std::derived_from<Value> T>
    T& add(std::unique_ptr<T> value) {
        T& stored = *value;
        add(ValuePtr(std::move(value)));
        return stored;
    }

    // Calls back with each element, first to last (or last to first). The count is taken when
    // the walk starts: elements appended by the callback are not visited, and the walk ends
    // early if the callback removes elements. Empty slots in the vector are skipped.
    void forEach(Func<void(Value& element)> callback);
    void forEachReverse(Func<void(Value& element)> callback);

private:
    std::vector<ValuePtr> elements_;
};

}  // namespace ojson
