#include "gui/layout/layout_messages.h"

#include "util/log.h"

namespace gui {

void warnInvalidValue(std::string_view value, std::string_view where) {
    log::write(log::Warn, "Invalid attribute/value/cell \"{}\" in \"{}\"", value, where);
}

void warnUnknownAttribute(std::string_view name, std::string_view value) {
    log::write(log::Warn, "Unknown attribute \"{}\" (value \"{}\")", name, value);
}

void warnUnknownElement(std::string_view name) { log::write(log::Warn, "Unknown element name \"{}\"", name); }

void warnDuplicateId(std::string_view id) { log::write(log::Warn, "ID {} is already defined", id); }

void warnMissingTexture(std::string_view path) { log::write(log::Warn, "Cannot find texture {}", path); }

}  // namespace gui
