#include "util/json/array.h"

#include "util/error.h"
#include "util/json/object.h"
#include "util/json/oju2.h"

namespace ojson {

namespace {

template <class T>
T& append(std::vector<ValuePtr>& elements) {
    auto fresh = std::make_unique<T>();
    T& stored = *fresh;
    elements.push_back(std::move(fresh));
    return stored;
}

}  // namespace

String& Array::addString() { return append<String>(elements_); }
Number& Array::addNumber() { return append<Number>(elements_); }
Object& Array::addObject() { return append<Object>(elements_); }
Binary& Array::addBinary() { return append<Binary>(elements_); }
Array& Array::addArray() { return append<Array>(elements_); }
Boolean& Array::addBoolean() { return append<Boolean>(elements_); }
Null& Array::addNull() { return append<Null>(elements_); }

float Array::floatAt(std::size_t index) const {
    if (index >= elements_.size()) throwRuntimeError("Array index of of range");
    float value = 0.0f;
    // The array never holds an empty slot (add stores a null instead).
    oju2::readFloat(value, *elements_[index]);
    return value;
}

Value& Array::add(ValuePtr value) {
    // An empty pointer would leave a hole that every reader must check: store a null instead.
    if (!value) value = std::make_unique<Null>();
    Value& stored = *value;
    elements_.push_back(std::move(value));
    return stored;
}

void Array::forEach(Func<void(Value& element)> callback) {
    const std::size_t count = elements_.size();
    for (std::size_t i = 0; i < count && i < elements_.size(); ++i)
        if (Value* element = elements_[i].get()) callback(*element);
}

void Array::forEachReverse(Func<void(Value& element)> callback) {
    for (std::size_t i = elements_.size(); i-- > 0;)
        if (i < elements_.size())
            if (Value* element = elements_[i].get()) callback(*element);
}

}  // namespace ojson
