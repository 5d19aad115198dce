// Rasterises the icon table into WebP files at build time.
//
//   icon_render <table> <output directory> <font name>=<font file>...
//
// Every record becomes <output directory>/<archive name>; the files depend only on the table, the
// fonts and this program, so builds give the same bytes.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <list>
#include <map>
#include <string>

#include "glyphs.h"
#include "icon_table.h"
#include "render.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: icon_render <table> <output directory> <font name>=<font file>...\n";
        return 2;
    }
    const auto records = icons::readIconTable(argv[1]);
    if (!records) {
        std::cerr << argv[1] << ": " << records.error() << "\n";
        return 1;
    }
    const std::filesystem::path output = argv[2];
    std::list<icons::FontFace> faces;
    icons::Fonts fonts;
    try {
        for (int i = 3; i < argc; ++i) {
            const std::string argument = argv[i];
            const std::size_t equals = argument.find('=');
            if (equals == std::string::npos) {
                std::cerr << "expected <font name>=<font file>, got " << argument << "\n";
                return 2;
            }
            faces.emplace_back(argument.substr(equals + 1));
            fonts[argument.substr(0, equals)] = &faces.back();
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }

    for (const icons::IconRecord& record : *records) {
        try {
            const std::vector<unsigned char> bytes = icons::encodeWebp(icons::renderRecord(record, fonts));
            const std::filesystem::path path = output / record.name;
            std::filesystem::create_directories(path.parent_path());
            std::ofstream file(path, std::ios::binary | std::ios::trunc);
            file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!file) throw std::runtime_error("cannot write " + path.string());
        } catch (const std::exception& error) {
            std::cerr << argv[1] << ":" << record.line << ": " << record.name << ": " << error.what() << "\n";
            return 1;
        }
    }
    return 0;
}
