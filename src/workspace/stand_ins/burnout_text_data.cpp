#include "workspace/stand_ins/burnout_text_data.h"

#include "util/json/json.h"

void BurnoutTextData::toJson(ojson::Object& out) const {
    if (ojson::ValuePtr doc = ojson::parse(json_)) {
        if (ojson::Object* object = doc->asObject()) out.merge(std::move(*object));
    }
    if (!text_.empty()) out.setString("text", text_);
}

void BurnoutTextData::fromJson(const ojson::Object& in) {
    json_ = in.write();
    text_.clear();
    in.readString("text", text_);
}

bool BurnoutTextData::loadState(Workspace&, std::string_view) { return false; }
