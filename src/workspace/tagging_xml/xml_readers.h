#pragma once
// What the three readers of tagging XML share: the document loading with its refusals, the error
// texts, the element text helpers and the run that counts what was imported and skipped.

#include <cstddef>
#include <string>
#include <string_view>

#include "workspace/tagging_xml/tagging_import.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

namespace tagging_xml {

// One reading of one file: where accepted instances go and what the caller is told.
struct ReaderRun {
    Workspace& workspace;
    const TaggingImportParams& params;
    TaggingImportCounts counts;

    // The filter's answer, names collected on acceptance; a rejection counts as skipped.
    bool accept(const ImportedPlayers& players, const std::string& tagName, const std::string& teamName);
    void skip() { ++counts.skipped; }
    void add(const ImportedInstance& instance);
};

// Decodes (UTF-8 or UTF-16 with mark), refuses declared entities, then parses into `document`.
void loadXmlDocument(const void* bytes, std::size_t size, tinyxml2::XMLDocument& document);
[[noreturn]] void throwInvalidXmlFile();
[[noreturn]] void throwKeyNotFound(std::string_view elementName);

// The text of the first child of that name: nothing when the child is missing, the empty text
// when it is present without text.
Optional<std::string> childText(const tinyxml2::XMLElement& parent, const char* name);
// Child text read as a finite float; nothing when missing, unreadable, infinite or not a number.
Optional<float> childFloat(const tinyxml2::XMLElement& parent, const char* name);

void parseInstancesXml(ReaderRun& run, const void* bytes, std::size_t size);
void parseSicsFeedXml(ReaderRun& run, const void* bytes, std::size_t size);
void parseEventsXml(ReaderRun& run, const void* bytes, std::size_t size);

}  // namespace tagging_xml
