#pragma once
// The linked vertex rings of the triangulation and the geometric tests made on them. Only
// triangulation.cpp includes this.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "util/types.h"

namespace visual::triangulation_detail {

struct Node {
    u16 index = 0;
    float x = 0;
    float y = 0;
    Node* prev = nullptr;  // neighbours in the ring
    Node* next = nullptr;
    u32 z = 0;              // z-order (Morton) code of the position
    Node* prevZ = nullptr;  // neighbours in z order
    Node* nextZ = nullptr;
    bool steiner = false;  // a hole of a single point
};

// Nodes come from blocks sized from the input: no allocation per node, stable addresses.
class NodePool {
public:
    explicit NodePool(std::size_t blockSize) : blockSize_(std::max<std::size_t>(1, blockSize)) {}

    Node* make(u16 index, float x, float y) {
        if (blocks_.empty() || used_ == blockSize_) {
            blocks_.push_back(std::make_unique<Node[]>(blockSize_));
            used_ = 0;
        }
        Node* node = &blocks_.back()[used_++];
        node->index = index;
        node->x = x;
        node->y = y;
        return node;
    }

private:
    std::size_t blockSize_;
    std::size_t used_ = 0;
    std::vector<std::unique_ptr<Node[]>> blocks_;
};

// Twice the signed area of (p, q, r); below 0 when the ring turns the way the outer ring was linked.
inline float area(const Node* p, const Node* q, const Node* r) {
    return (q->y - p->y) * (r->x - q->x) - (q->x - p->x) * (r->y - q->y);
}

inline bool samePosition(const Node* a, const Node* b) { return a->x == b->x && a->y == b->y; }

inline bool pointInTriangle(float ax, float ay, float bx, float by, float cx, float cy, float px, float py) {
    return (cx - px) * (ay - py) - (ax - px) * (cy - py) >= 0 && (ax - px) * (by - py) - (bx - px) * (ay - py) >= 0 &&
           (bx - px) * (cy - py) - (cx - px) * (by - py) >= 0;
}

inline int sign(float value) { return (value > 0) - (value < 0); }

// For collinear p, q, r: whether q lies on the segment p–r.
inline bool onSegment(const Node* p, const Node* q, const Node* r) {
    return q->x <= std::max(p->x, r->x) && q->x >= std::min(p->x, r->x) && q->y <= std::max(p->y, r->y) &&
           q->y >= std::min(p->y, r->y);
}

inline bool segmentsIntersect(const Node* p1, const Node* q1, const Node* p2, const Node* q2) {
    const int o1 = sign(area(p1, q1, p2));
    const int o2 = sign(area(p1, q1, q2));
    const int o3 = sign(area(p2, q2, p1));
    const int o4 = sign(area(p2, q2, q1));
    if (o1 != o2 && o3 != o4) return true;
    if (o1 == 0 && onSegment(p1, p2, q1)) return true;
    if (o2 == 0 && onSegment(p1, q2, q1)) return true;
    if (o3 == 0 && onSegment(p2, p1, q2)) return true;
    if (o4 == 0 && onSegment(p2, q1, q2)) return true;
    return false;
}

// Whether the diagonal a–b crosses an edge of the ring that does not end at a or b.
inline bool intersectsRing(const Node* a, const Node* b) {
    const Node* p = a;
    do {
        if (p->index != a->index && p->next->index != a->index && p->index != b->index && p->next->index != b->index &&
            segmentsIntersect(p, p->next, a, b))
            return true;
        p = p->next;
    } while (p != a);
    return false;
}

// Whether the diagonal a–b leaves a into the inside of the ring.
inline bool locallyInside(const Node* a, const Node* b) {
    return area(a->prev, a, a->next) < 0 ? area(a, b, a->next) >= 0 && area(a, a->prev, b) >= 0
                                         : area(a, b, a->prev) < 0 || area(a, a->next, b) < 0;
}

// Whether the midpoint of a–b lies inside the ring (even-odd rule).
inline bool middleInside(const Node* a, const Node* b) {
    const Node* p = a;
    bool inside = false;
    const float px = (a->x + b->x) / 2;
    const float py = (a->y + b->y) / 2;
    do {
        if (((p->y > py) != (p->next->y > py)) && p->next->y != p->y &&
            (px < (p->next->x - p->x) * (py - p->y) / (p->next->y - p->y) + p->x))
            inside = !inside;
        p = p->next;
    } while (p != a);
    return inside;
}

inline bool isValidDiagonal(const Node* a, const Node* b) {
    return a->next->index != b->index && a->prev->index != b->index && !intersectsRing(a, b) &&
           ((locallyInside(a, b) && locallyInside(b, a) && middleInside(a, b) &&
             (area(a->prev, a, b->prev) != 0 || area(a, b->prev, b) != 0)) ||  // no opposite-facing sectors
            (samePosition(a, b) && area(a->prev, a, a->next) > 0 && area(b->prev, b, b->next) > 0));
}

// Whether m's corner sector contains p's.
inline bool sectorContainsSector(const Node* m, const Node* p) {
    return area(m->prev, m, p->prev) < 0 && area(p->next, m, m->next) < 0;
}

inline void removeNode(Node* p) {
    p->next->prev = p->prev;
    p->prev->next = p->next;
    if (p->prevZ) p->prevZ->nextZ = p->nextZ;
    if (p->nextZ) p->nextZ->prevZ = p->prevZ;
}

inline Node* leftmost(Node* start) {
    Node* p = start;
    Node* best = start;
    do {
        if (p->x < best->x || (p->x == best->x && p->y < best->y)) best = p;
        p = p->next;
    } while (p != start);
    return best;
}

}  // namespace visual::triangulation_detail
