// Loading a pitch by reference from the resource archive or the workspace's pitches table.

#include <exception>

#include "util/json/json.h"
#include "util/programdata/program_data_file.h"
#include "visual/pitch/archive_name.h"
#include "visual/pitch/pitch.h"
#include "visual/pitch/pitch_store.h"

namespace visual {

bool Pitch::loadFrom(Pitch& pitch, PitchStore* workspace, const PitchRef& reference) {
    std::string bytes;
    if (reference.filename) {
        // References arrive in documents from elsewhere: only a plain name reaches the archive.
        if (!isPlainArchiveName(*reference.filename)) return false;
        ProgramDataFile file;
        const uniqdata<unsigned char> data = programDataReadFile(file, "pitches/" + *reference.filename);
        // A missing entry reads as empty, and an empty one holds no pitch either.
        if (data.size() == 0) return false;
        bytes.assign(reinterpret_cast<const char*>(data.data()), data.size());
        pitch.ref.filename = *reference.filename;
    } else if (reference.id && workspace) {
        if (!workspace->pitchDocument(*reference.id, bytes)) return false;
        pitch.ref.id = *reference.id;
    } else {
        return false;
    }

    ojson::ValuePtr root;
    try {
        root = ojson::parse(bytes);
    } catch (const std::exception&) {
        return false;
    }
    const ojson::Object* object = root ? root->asObject() : nullptr;
    if (!object) return false;
    return fromJson(pitch, *object, false);
}

}  // namespace visual
