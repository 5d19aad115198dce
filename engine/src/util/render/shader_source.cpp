#include "util/render/shader_source.h"

#include "util/programdata/program_data_file.h"

namespace {

ShaderSourceReader& sourceReader() {
    static ShaderSourceReader reader;
    return reader;
}

}  // namespace

bool readProgramDataText(std::string_view name, std::string& text) {
    ProgramDataFile file;
    file.open(name);
    if (!file.isOpen()) {
        file.close();
        return false;
    }
    text.assign(file.size(), '\0');
    if (!text.empty()) file.read(text.data(), file.size());
    file.close();
    return true;
}

void setShaderSourceReader(ShaderSourceReader reader) {
    sourceReader() = std::move(reader);
}

bool readShaderSource(std::string_view name, std::string& text) {
    if (sourceReader()) return sourceReader()(name, text);
    return readProgramDataText(name, text);
}
