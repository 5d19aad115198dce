#pragma once
// Counts the undirected edges of a triangle soup: an edge shared by two triangles is an inner edge,
// an edge counted once lies on the outline. (a, b) and (b, a) are the same edge; points compare with
// float equality.

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/types.h"

class EdgeCounter {
public:
    struct Edge {
        Vec2f a;
        Vec2f b;
    };

    // One distinct edge, with its points and attribute pair as first added.
    struct Entry {
        Edge edge;
        float attributeA = 0;
        float attributeB = 0;
        u32 count = 0;
    };

    // Counts the edge; a new edge keeps these attributes, a known one keeps those of its first addition.
    void add(Vec2f a, Vec2f b, float attributeA, float attributeB);
    // How often the edge was added, in either direction.
    u32 count(Vec2f a, Vec2f b) const;
    // The distinct edges in order of first addition.
    const std::vector<Entry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    void clear();

    // Symmetric in the two end points, as equality is.
    struct EdgeHash {
        std::size_t operator()(const Edge& edge) const;
    };
    struct EdgeEqual {
        bool operator()(const Edge& first, const Edge& second) const;
    };

private:
    std::vector<Entry> entries_;
    std::unordered_map<Edge, std::size_t, EdgeHash, EdgeEqual> index_;
};
