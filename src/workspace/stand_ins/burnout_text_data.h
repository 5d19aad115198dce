#pragma once
// Stand-in for the burn-out text settings until the burn-out renderer lands: the settings are kept
// as the JSON object they were read from and written back exactly.

#include <string>
#include <string_view>

class Workspace;

namespace ojson {
class Object;
}

class BurnoutTextData {
public:
    // Writes the kept keys into `out`.
    void toJson(ojson::Object& out) const;
    // Replaces the kept keys with those of `in`.
    void fromJson(const ojson::Object& in);
    // Loads the workspace's preset of that name; false (settings unchanged) when there is none.
    bool loadState(Workspace& workspace, std::string_view presetName);

    const std::string& text() const { return text_; }
    void setText(std::string_view text) { text_ = text; }

private:
    std::string json_;
    std::string text_;
};
