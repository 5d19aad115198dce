#pragma once
// One entry of the workspace's per-uuid avatar texture cache. The cache holds weak references
// only, so it never keeps GPU memory alive; a stale entry must not be handed out again.

#include "util/types.h"
#include "util/uuid.h"

class Texture;

struct AvatarTextureCacheEntry {
    Uuid uuid;
    Weak<Texture> texture;
    bool stale = false;
};
