#include "util/json/parse_object.h"

#include "util/json/text.h"

namespace ojson {

std::unique_ptr<Object> parseObject(std::string_view text) {
    ValuePtr value = parse(text);
    if (!value || !value->is(Type::Object)) return nullptr;
    return std::unique_ptr<Object>(static_cast<Object*>(value.release()));
}

}  // namespace ojson
