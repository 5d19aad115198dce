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
    void sweep() {
        if (value && value.use_count() == 1 && !used) value.reset();
        used = false;
    }
};

}  // namespace visual
