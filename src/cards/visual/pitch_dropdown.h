#pragma once
// The pitch catalogue and the chooser dropdown: the built-in pitches listed by
// "pitches/list.json" in the resource archive, grouped and sorted by sport, then the open
// workspace's own pitches by name. Every choice comes back as a pitch reference, whose text form
// is the item key (a file name, or "#" and the row id).
//
//   visual::PitchDropdownOptions options{onSelect};
//   options.includeEmpty = true;
//   visual::buildPitchDropdown(workspace, watcherMaster, *dropdown, current.toText(), options);

#include <string_view>

#include "util/co/watcher.h"
#include "util/types.h"
#include "visual/pitch/pitch_ref.h"

class Localisation;

namespace gui {
class DropdownList;
}

namespace visual {

class Pitch;
class PitchStore;

// The key of the "EMPTY" item (no pitch).
inline constexpr std::string_view EmptyPitchKey = "__empty__";

struct PitchDropdownOptions {
    // Moved into the chooser's own selection handler.
    Func<void(PitchRef)>& onSelect;
    // May be empty; then "__empty__" is a key like any other.
    Func<void()> onEmpty{};
    bool includeEmpty = false;
    bool includeBuiltIn = true;
    bool includeWorkspace = true;
    // The magic-wand icon for pitches that support automatic mapping.
    bool markAutoMapping = false;
};

// "{name} ({width}m x {height}m)", the sizes in their shortest exact form.
std::string pitchLabel(std::string_view name, float width, float height);

// Calls onPitch once per catalogue entry: the built-in pitches sorted by sport (byte order,
// list order within one sport), labelled with their translated names, then the workspace's
// (null: none) ordered by name. The pitch is valid during the call only. Pitches that do not
// load are left out (those the reader refuses with a warning); a list.json that does not parse
// is logged once and the workspace's pitches are still listed.
void enumeratePitches(PitchStore* workspace,
                      Func<void(const Pitch& pitch, std::string_view key, std::string_view label)> onPitch,
                      bool includeBuiltIn, bool includeWorkspace, const Localisation* localisation = nullptr);

// Fills the dropdown (a heading per sport, "other" for none; "EMPTY" last when asked), selects
// selectedKey without notification and installs the selection handler under owner.
void buildPitchDropdown(PitchStore* workspace, WatcherMaster& owner, gui::DropdownList& dropdown,
                        std::string_view selectedKey, PitchDropdownOptions& options);

}  // namespace visual
