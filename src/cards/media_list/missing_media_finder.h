#pragma once
// MissingMediaFinder: the holder through which the media list card owns its missing media finder,
// a window that lists the media whose files are gone, searches a folder tree the user chooses on
// a worker thread for files of the same name and size, and writes the found paths back into the
// media.

#include "gui/layout/layout_contract.h"
#include "util/types.h"

class Workspace;

class MissingMediaFinder {
public:
    struct P;

    MissingMediaFinder();
    // Tears an open finder down (the search is stopped and joined first).
    ~MissingMediaFinder();
    MissingMediaFinder(const MissingMediaFinder&) = delete;
    MissingMediaFinder& operator=(const MissingMediaFinder&) = delete;

    // Tears down the finder the slot holds, then opens a new one for the workspace over the
    // program's top widget. Raises "Cannot fetch element {}" when the layout lacks an element.
    static void open(MissingMediaFinder& slot, Workspace& workspace);

    bool isOpen() const { return p_ != nullptr; }
    // Media the current pass has listed as missing.
    u32 missingCount() const;
    P* pimpl() const { return p_.get(); }

private:
    uniqptr<P> p_;
};

gui::LayoutContract missingMediaFinderLayoutContract();
