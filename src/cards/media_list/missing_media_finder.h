#pragma once
// Stand-in for the missing media finder until its window lands: the card keeps the holder and
// opens it from its find-missing-files button; this one starts no scan and finds nothing, so the
// holder's slot, replacement and teardown already work as they will.

#include "util/types.h"

class Workspace;

class MissingMediaFinder {
public:
    MissingMediaFinder();
    ~MissingMediaFinder();
    MissingMediaFinder(const MissingMediaFinder&) = delete;
    MissingMediaFinder& operator=(const MissingMediaFinder&) = delete;

    // Tears down the finder the slot holds, then opens a new one for the workspace.
    static void open(MissingMediaFinder& slot, Workspace& workspace);

    bool isOpen() const { return p_ != nullptr; }
    // Media found missing by the last scan.
    u32 missingCount() const { return 0; }

private:
    struct P;
    uniqptr<P> p_;
};
