#include "util/json/value.h"

#include "util/error.h"
#include "util/json/array.h"
#include "util/json/object.h"

namespace ojson {

std::string_view typeName(Type type) {
    switch (type) {
        case Type::String: return "string";
        case Type::Number: return "number";
        case Type::Object: return "object";
        case Type::Array: return "array";
        case Type::Boolean: return "boolean";
        case Type::Binary: return "binary";
        case Type::Null: return "null";
    }
    return "undefined";
}

namespace {

template <class T, Type kind>
T* as(Value* value) {
    return value->type() == kind ? static_cast<T*>(value) : nullptr;
}

template <class T, Type kind>
T& cast(Value* value, const char* error) {
    if (value->type() != kind) throwRuntimeError(error);
    return *static_cast<T*>(value);
}

}  // namespace

#define OJSON_KIND_ACCESS(Class)                                                              \
    Class* Value::as##Class() { return as<Class, Type::Class>(this); }                        \
    const Class* Value::as##Class() const {                                                   \
        return as<Class, Type::Class>(const_cast<Value*>(this));                              \
    }                                                                                         \
    Class& Value::cast##Class() {                                                             \
        return cast<Class, Type::Class>(this, "Failed to cast to JSON " #Class);              \
    }                                                                                         \
    const Class& Value::cast##Class() const {                                                 \
        return cast<Class, Type::Class>(const_cast<Value*>(this), "Failed to cast to JSON " #Class); \
    }

OJSON_KIND_ACCESS(String)
OJSON_KIND_ACCESS(Number)
OJSON_KIND_ACCESS(Object)
OJSON_KIND_ACCESS(Binary)
OJSON_KIND_ACCESS(Array)
OJSON_KIND_ACCESS(Boolean)
OJSON_KIND_ACCESS(Null)

#undef OJSON_KIND_ACCESS

}  // namespace ojson
