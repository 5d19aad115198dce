#pragma once
// One lazily filled shared asset and whether it was asked for since the last sweep.

#include "util/types.h"

namespace visual {

template <class Asset>
struct AssetSlot {
    Shared<Asset> value;
    bool used = false;

    // Frees the value when only this slot holds it and nobody asked for it since the last sweep;
    // clears the used flag either way.
    // holders: the references that do not count as someone using the value (the slot's own, and
    // a cache's that also keeps it).
    void sweep(long holders = 1) {
        if (value && value.use_count() <= holders && !used) value.reset();
        used = false;
    }
};

}  // namespace visual
