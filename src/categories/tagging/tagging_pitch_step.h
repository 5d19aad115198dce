#pragma once
// The pitch of a tagging, as the tagging editor offers it: the pitch step that runs a
// continuation with the tagging's pitch and asks the user for one first when the tagging has
// none (the location panels, the exports and imports that turn positions into metres go through
// it), the place-holder with one button that starts the step where a location editor cannot be
// shown yet, and the left panel's chooser that changes or clears the pitch at any time.
//
// The document keeps only a reference to its pitch; the pitch object is loaded from it on demand.
// At most one chooser is open: opening another one drops the first, whose choice never arrives.

#include <functional>

#include "util/co/watcher.h"
#include "util/signal.h"
#include "util/types.h"

class Workspace;

namespace db {
class TaggingData;
}
namespace gui {
class Widget;
struct LayoutContract;
}  // namespace gui
namespace visual {
class Pitch;
class SelectPitchPopup;
}  // namespace visual

namespace categories::tagging {

inline constexpr const char* SelectPitchWizardLayout = "layouts/category/tagging/select_pitch_wizard.xml";
gui::LayoutContract selectPitchWizardLayoutContract();

class TaggingPitchStep {
public:
    using Continuation = std::function<void(Shared<visual::Pitch>)>;

    // Choosers open over `host` (the editor's GUI root); `workspace` lists its own pitches and
    // may be null.
    TaggingPitchStep(gui::Widget& host, Workspace* workspace, db::TaggingData& tagging);
    ~TaggingPitchStep();
    TaggingPitchStep(const TaggingPitchStep&) = delete;
    TaggingPitchStep& operator=(const TaggingPitchStep&) = delete;

    // The tagging's pitch; null when it has none, its reference names no pitch there is or the
    // pitch's document cannot be read (logged).
    Shared<visual::Pitch> pitch();
    // Stores the pitch's reference in the document (none for null), so that the next save keeps
    // it; takes no undo snapshot.
    void setPitch(Shared<visual::Pitch> pitch);

    // With a pitch, runs the continuation before returning. Otherwise opens the chooser (without
    // "EMPTY"); a choice becomes the tagging's pitch and then runs the continuation. The chooser
    // goes when it closes, unless `owner` is gone by then.
    void withPitch(WatcherMaster& owner, Continuation continuation);
    // With a pitch, runs the continuation at once and adds nothing. Otherwise loads the
    // place-holder layout into the parent, whose button "but" starts withPitch under `caller`.
    // Raises "Cannot fetch element but" for a layout without that button.
    void addSelectPitchWizard(WatcherMaster& caller, const Weak<gui::Widget>& parent, Continuation continuation);
    // The left panel's chooser: offers "EMPTY", preselects the current pitch, and announces every
    // choice on onPitchChanged.
    void showPitchChooser();

    // The open chooser; null when none is.
    visual::SelectPitchPopup* chooser() const { return chooser_.get(); }

    // A pitch chosen through showPitchChooser (also "EMPTY"); the pitch step itself is silent.
    Signal<> onPitchChanged;

private:
    void openChooser(bool allowEmpty, Func<void(Shared<visual::Pitch>)> onChosen, WatcherMaster& owner);

    gui::Widget& host_;
    Workspace* workspace_;
    db::TaggingData& tagging_;
    // The pitch loaded for the document's reference, kept while the reference stays.
    Shared<visual::Pitch> loaded_;
    uniqptr<visual::SelectPitchPopup> chooser_;
    // Declared last, destroyed first: the wizard buttons and the choosers' answers stop here.
    WatcherMaster watchers_;
};

}  // namespace categories::tagging
