#include "util/localisation.h"

#include <exception>
#include <vector>

#include <fmt/format.h>

#include "util/json/json.h"
#include "util/programdata/program_data.h"

namespace {

constexpr std::string_view kFileNotFound = "File not found";
constexpr std::string_view kInvalidJson = "Invalid JSON";
constexpr std::string_view kParseError = "JSON parse error";

// Parses a language file into `document`; the root object, or null with the error text set.
const ojson::Object* parseLanguage(const uniqdata<unsigned char>& bytes, ojson::ValuePtr& document,
                                   std::string_view& error) {
    document.reset();
    try {
        document = ojson::parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const std::exception&) {
        error = kParseError;
        return nullptr;
    }
    const ojson::Object* root = document ? document->asObject() : nullptr;
    if (!root) error = kInvalidJson;
    return root;
}

uniqdata<unsigned char> readEntry(const std::string& path) {
    ProgramDataFile file;
    return programDataReadFile(file, path);
}

}  // namespace

struct Localisation::State {
    ojson::ValuePtr chosen, machineTranslated, fallback;
    // Null while the language is not (or no longer) usable.
    const ojson::Object* chosenView = nullptr;
    const ojson::Object* machineTranslatedView = nullptr;
    const ojson::Object* fallbackView = nullptr;
    std::string_view lastError;
    bool showKeys = false;
};

Localisation::Localisation() : state_(std::make_unique<State>()) {}

Localisation::~Localisation() = default;

bool Localisation::loadLanguage(const char* code, bool asFallback) {
    State& s = *state_;
    const std::string path = fmt::format("lang/{}.json", code);
    if (!ProgramData::lookup(path)) {
        s.lastError = kFileNotFound;
        languageChanged.emit();
        return false;
    }
    const uniqdata<unsigned char> bytes = readEntry(path);

    if (asFallback) {
        s.fallbackView = nullptr;
        s.fallbackView = parseLanguage(bytes, s.fallback, s.lastError);
        if (!s.fallbackView) return false;
    } else {
        s.chosenView = nullptr;
        s.machineTranslatedView = nullptr;
        s.chosenView = parseLanguage(bytes, s.chosen, s.lastError);
        if (!s.chosenView) return false;

        const std::string complementPath = fmt::format("lang_machine_translated/{}.json", code);
        s.machineTranslated.reset();
        if (ProgramData::lookup(complementPath)) {
            s.machineTranslatedView = parseLanguage(readEntry(complementPath), s.machineTranslated, s.lastError);
            if (!s.machineTranslatedView) return false;
        }
    }
    s.lastError = {};
    languageChanged.emit();
    return true;
}

Optional<std::string> Localisation::find(std::string_view key) const {
    const State& s = *state_;
    if (s.showKeys) return std::string(key);
    if (Optional<std::string> text = lookup(s.chosenView, key)) return text;
    if (s.machineTranslatedView) {
        if (Optional<std::string> text = lookup(s.machineTranslatedView, key)) return text;
    }
    return lookup(s.fallbackView, key);
}

Optional<std::string> Localisation::lookup(const ojson::Object* object, std::string_view key) {
    if (!object || key.empty()) return {};
    // Segments between points; empty ones count, but a point at the very end adds none.
    std::vector<std::string_view> segments;
    std::size_t start = 0;
    for (std::size_t dot = key.find('.'); dot != std::string_view::npos; dot = key.find('.', start)) {
        segments.push_back(key.substr(start, dot - start));
        start = dot + 1;
    }
    if (start < key.size()) segments.push_back(key.substr(start));

    const ojson::Object* current = object;
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        current = current->tryGetObject(segments[i]);
        if (!current) return {};
    }
    const ojson::String* text = current->tryGetString(segments.back());
    if (!text) return {};
    return text->payload();
}

std::string Localisation::translate(std::string_view text) const {
    std::string result;
    std::size_t literalStart = 0;
    bool replaced = false;
    std::size_t i = 0;
    while (i + 1 < text.size()) {
        if (text[i] != '$' || text[i + 1] != '{') {
            ++i;
            continue;
        }
        const std::size_t close = text.find('}', i + 2);
        if (close == std::string_view::npos) {
            ++i;  // an opening that is never closed is ordinary text
            continue;
        }
        const std::string_view key = text.substr(i + 2, close - i - 2);
        result.append(text.substr(literalStart, i - literalStart));
        if (Optional<std::string> found = find(key)) result.append(*found);
        else result.append(key);
        replaced = true;
        literalStart = i = close + 1;
    }
    if (replaced) {
        result.append(text.substr(literalStart));
        return result;
    }
    if (Optional<std::string> found = find(text)) return std::move(*found);
    return std::string(text);
}

std::string Localisation::translatePlural(std::string_view key, u32 count) const {
    const std::string text = translate(key);
    // Split like reading lines: a part after the last "|" counts only when it is not empty.
    std::vector<std::string_view> forms;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t bar = rest.find('|');
        forms.push_back(rest.substr(0, bar));
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
    if (forms.size() != 3) return std::string(key);
    const std::size_t form = count == 1 ? 0 : (count >= 2 && count <= 4 ? 1 : 2);
    return std::string(forms[form]);
}

std::string_view Localisation::lastError() const { return state_->lastError; }

void Localisation::showKeys() { state_->showKeys = true; }
