#pragma once
// Stand-in for each object kind until the kind itself lands: an object of that kind that keeps its
// whole JSON record through load and save. The shared keys go through the object base, so the
// document's lists, names, groups and time ranges work; the kind's own keys come back unchanged.

#include <string>

#include "dynamic_drawing/objects/object.h"

namespace dynamic_drawing {

class KeptRecordObject final : public Object {
public:
    KeptRecordObject(DrawingDocument& document, ObjectKind kind, u8 variant);

    ObjectKind kind() const override { return kind_; }
    const ObjectCapabilities& capabilities() const override { return objectKindCapabilities(kind_); }
    std::string_view label() const override;
    std::string_view icon() const override;
    void save(ojson::Object& out, const ObjectIOOptions& options) const override;
    bool load(const ojson::Object& in, const ObjectIOOptions& options) override;

    u8 variant() const { return variant_; }

private:
    ObjectKind kind_;
    u8 variant_;
    std::string recordText_;  // compact JSON of the last record read; empty = none
};

}  // namespace dynamic_drawing
