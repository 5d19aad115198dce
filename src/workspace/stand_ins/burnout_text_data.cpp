#include "workspace/stand_ins/burnout_text_data.h"

#include "util/json/json.h"

void BurnoutTextData::fromJson(const ojson::Object& in) {
    ojson::Object merged;
    if (ojson::ValuePtr copy = ojson::parse(in.write()); copy && copy->asObject())
        merged.assign(std::move(*copy->asObject()));
    settings_.write(merged);  // fills only the keys the input lacks
    settings_.read(merged);
}
