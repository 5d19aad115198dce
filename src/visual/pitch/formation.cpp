#include "visual/pitch/formation.h"

#include <exception>

#include "util/json/json.h"
#include "util/programdata/program_data_file.h"
#include "visual/pitch/archive_name.h"

namespace visual {

namespace {

ojson::ValuePtr readArchiveJson(const std::string& path) {
    ProgramDataFile file;
    const uniqdata<unsigned char> data = programDataReadFile(file, path);
    if (data.size() == 0) return nullptr;
    try {
        return ojson::parse(reinterpret_cast<const char*>(data.data()), data.size());
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

bool Formation::fromJson(const ojson::Object& object) {
    const ojson::String* text = object.tryGetString("name");
    if (!text) return false;
    name = text->payload();
    const ojson::Array* list = object.tryGetArray("points");
    if (!list) return false;
    for (const ojson::ValuePtr& element : list->payload()) {
        const ojson::Array* pair = element ? element->asArray() : nullptr;
        if (!pair || pair->payload().size() < 2) continue;
        const ojson::Number* x = pair->payload()[0]->asNumber();
        const ojson::Number* y = pair->payload()[1]->asNumber();
        if (!x || !y) continue;
        points.push_back({static_cast<float>(x->toDouble()), static_cast<float>(y->toDouble())});
    }
    return true;
}

bool Formation::load(std::string_view fileName) {
    // The name comes from documents ("formation_filename") and the list: a plain name only.
    if (!isPlainArchiveName(fileName)) return false;
    const ojson::ValuePtr root = readArchiveJson("formations/" + std::string(fileName));
    const ojson::Object* object = root ? root->asObject() : nullptr;
    return object && fromJson(*object);
}

GenericVec::Vec2<float> placeOnPitch(GenericVec::Vec2<float> point, float length, float width) {
    return {point.y * length - length / 2.0f, point.x * width - width / 2.0f};
}

bool listFormations(std::string_view prefix, std::vector<FormationEntry>& entries) {
    const ojson::ValuePtr root = readArchiveJson("formations/list.json");
    const ojson::Array* list = root ? root->asArray() : nullptr;
    if (!list) return false;
    for (const ojson::ValuePtr& element : list->payload()) {
        const ojson::String* text = element ? element->asString() : nullptr;
        if (!text) continue;
        const std::string& fileName = text->payload();
        if (!prefix.empty() && !fileName.starts_with(prefix)) continue;
        FormationEntry entry{fileName, {}};
        if (!entry.formation.load(fileName)) continue;
        entries.push_back(std::move(entry));
    }
    return true;
}

}  // namespace visual
