// Packs the resource tree into the "programdata" archive.
//
//   programdata_packer <manifest> <archive>
//
// The manifest has one entry per line: the entry name, a tab, and the file that holds its
// content. Blank lines and lines starting with "#" are skipped. Text entries are compressed;
// files that are compressed already (WebP, Opus, gzip ...) are stored as they are.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "archive_writer.h"

namespace {

bool readFile(const std::string& path, std::vector<std::uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: programdata_packer <manifest> <archive>\n";
        return 2;
    }
    std::ifstream manifest(argv[1]);
    if (!manifest) {
        std::cerr << "programdata_packer: cannot read manifest " << argv[1] << "\n";
        return 1;
    }

    programdata_pack::ArchiveWriter writer;
    std::set<std::string> names;
    std::uint64_t contentBytes = 0;
    std::string line;
    int lineNumber = 0;
    while (std::getline(manifest, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        std::size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            std::cerr << argv[1] << ":" << lineNumber << ": expected <entry name><TAB><file>\n";
            return 1;
        }
        std::string name = line.substr(0, tab);
        std::string source = line.substr(tab + 1);
        // Two files for one name would leave only the later one in the program's view.
        if (!names.insert(name).second) {
            std::cerr << argv[1] << ":" << lineNumber << ": entry named twice: " << name << "\n";
            return 1;
        }
        std::vector<std::uint8_t> content;
        if (!readFile(source, content)) {
            std::cerr << "programdata_packer: cannot read " << source << "\n";
            return 1;
        }
        std::string error;
        if (!writer.add(name, content, programdata_pack::Storage::Auto, &error)) {
            std::cerr << "programdata_packer: " << error << "\n";
            return 1;
        }
        contentBytes += content.size();
    }

    std::string error;
    if (!writer.writeTo(argv[2], &error)) {
        std::cerr << "programdata_packer: " << error << "\n";
        return 1;
    }
    std::cout << "programdata: " << writer.entryCount() << " entries, " << contentBytes << " bytes of content\n";
    return 0;
}
