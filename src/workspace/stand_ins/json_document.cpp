#include "workspace/stand_ins/json_document.h"

#include "util/json/json.h"

namespace stand_ins {

void JsonDocument::read(const ojson::Object& in) { text_ = in.write(); }

void JsonDocument::write(ojson::Object& out) const {
    if (text_.empty()) return;
    ojson::ValuePtr parsed = ojson::parse(text_);
    if (!parsed || !parsed->asObject()) return;
    out.merge(std::move(*parsed->asObject()));
}

}  // namespace stand_ins
