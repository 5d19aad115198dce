#pragma once
// Stand-in for the burn-out text settings until video rendering lands: the settings object is kept
// and written back exactly; reading merges, so keys missing from the input keep their values.

#include "workspace/stand_ins/json_document.h"

class BurnoutTextData {
public:
    void toJson(ojson::Object& out) const { settings_.write(out); }
    void fromJson(const ojson::Object& in);

    friend bool operator==(const BurnoutTextData& a, const BurnoutTextData& b) {
        return a.settings_.text() == b.settings_.text();
    }

private:
    stand_ins::JsonDocument settings_;
};
