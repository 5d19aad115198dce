// Ear clipping after earcut: the outer ring and its holes become one linked ring (each hole joined
// by a bridge to a visible outer vertex), from which ears are cut until fewer than three vertices
// remain. When a full turn finds no ear, pass 0 drops duplicate and collinear vertices, pass 1 also
// cuts small self-intersections, and pass 2 splits the ring along a valid diagonal and starts both
// halves over.

#include "visual/triangulation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "visual/triangulation_ring.h"

namespace visual {

namespace {

using namespace triangulation_detail;

class Triangulator {
public:
    Triangulator(std::size_t poolBlock, std::vector<u16>& out) : pool_(poolBlock), out_(out) {}

    void run(const std::vector<std::vector<Vec2f>>& rings, bool hashing);

private:
    Node* linkRing(const std::vector<Vec2f>& points, bool outer);
    Node* insertNode(std::size_t index, Vec2f point, Node* last);
    Node* filterPoints(Node* start, Node* end = nullptr);
    Node* eliminateHoles(const std::vector<std::vector<Vec2f>>& rings, Node* outer);
    Node* eliminateHole(Node* hole, Node* outer);
    Node* findHoleBridge(const Node* hole, Node* outer);
    Node* splitRing(Node* a, Node* b);
    // Clips rings until none is left; a ring that needs another pass or a split queues its parts,
    // depth first, so degenerate input of any size cannot exhaust the stack.
    void clipAll(Node* start);
    void clip(Node* ear, int pass);
    bool isEar(const Node* ear) const;
    bool isEarHashed(const Node* ear) const;
    Node* cureLocalIntersections(Node* start);
    void splitAndClip(Node* start);
    void indexCurve(Node* start);
    u32 zOrder(float x, float y) const;
    void emit(const Node* a, const Node* b, const Node* c);

    struct Job {
        Node* ring;
        int pass;
    };

    NodePool pool_;
    std::vector<u16>& out_;
    std::vector<Job> pending_;
    std::size_t linked_ = 0;  // points of the rings linked so far: the next ring's first index
    bool hashing_ = false;
    float minX_ = 0;
    float minY_ = 0;
    float inverseSize_ = 0;
};

Node* Triangulator::insertNode(std::size_t index, Vec2f point, Node* last) {
    Node* p = pool_.make(static_cast<u16>(index), point.x, point.y);
    if (!last) {
        p->prev = p;
        p->next = p;
    } else {
        p->next = last->next;
        p->prev = last;
        last->next->prev = p;
        last->next = p;
    }
    return p;
}

// The outer ring is linked so that its signed sum is positive, holes the other way round.
Node* Triangulator::linkRing(const std::vector<Vec2f>& points, bool outer) {
    const std::size_t count = points.size();
    float sum = 0;
    for (std::size_t i = 0, j = count > 0 ? count - 1 : 0; i < count; j = i++)
        sum += (points[j].x - points[i].x) * (points[i].y + points[j].y);
    Node* last = nullptr;
    if (outer == (sum > 0)) {
        for (std::size_t i = 0; i < count; ++i) last = insertNode(linked_ + i, points[i], last);
    } else {
        for (std::size_t i = count; i-- > 0;) last = insertNode(linked_ + i, points[i], last);
    }
    // A repeated closing point is dropped.
    if (last && samePosition(last, last->next)) {
        removeNode(last);
        last = last->next;
    }
    linked_ += count;
    return last;
}

// Removes duplicate and collinear vertices (Steiner points stay) until a full turn from start
// changes nothing; returns a vertex still in the ring.
Node* Triangulator::filterPoints(Node* start, Node* end) {
    if (!start) return start;
    if (!end) end = start;
    Node* p = start;
    bool again;
    do {
        again = false;
        if (!p->steiner && (samePosition(p, p->next) || area(p->prev, p, p->next) == 0)) {
            removeNode(p);
            p = end = p->prev;
            if (p == p->next) break;
            again = true;
        } else {
            p = p->next;
        }
    } while (again || p != end);
    return end;
}

Node* Triangulator::eliminateHoles(const std::vector<std::vector<Vec2f>>& rings, Node* outer) {
    std::vector<Node*> queue;
    for (std::size_t i = 1; i < rings.size(); ++i) {
        Node* list = linkRing(rings[i], false);
        if (!list) continue;
        if (list == list->next) list->steiner = true;
        queue.push_back(leftmost(list));
    }
    std::sort(queue.begin(), queue.end(), [](const Node* a, const Node* b) { return a->x < b->x; });
    // Holes from left to right, each joined to the ring that already holds the ones before it. The
    // ring then continues from the last bridge, as the published earcut does: its triangles (and
    // the reference triangulations the tests hold) follow from that start.
    for (Node* hole : queue) outer = eliminateHole(hole, outer);
    return outer;
}

Node* Triangulator::eliminateHole(Node* hole, Node* outer) {
    Node* bridge = findHoleBridge(hole, outer);
    if (!bridge) return outer;
    Node* reverse = splitRing(bridge, hole);
    // Filter collinear points around both ends of the cut; the bridge (or what filtering leaves of
    // it) becomes the ring's start.
    filterPoints(reverse, reverse->next);
    return filterPoints(bridge, bridge->next);
}

// A vertex of the ring that the hole's leftmost vertex can see, found along a ray to the left.
Node* Triangulator::findHoleBridge(const Node* hole, Node* outer) {
    Node* p = outer;
    const float hx = hole->x;
    const float hy = hole->y;
    float qx = -std::numeric_limits<float>::infinity();
    Node* m = nullptr;
    // The nearest edge crossed by the ray; its endpoint with the smaller x is the candidate.
    do {
        if (hy <= p->y && hy >= p->next->y && p->next->y != p->y) {
            const float x = p->x + (hy - p->y) * (p->next->x - p->x) / (p->next->y - p->y);
            if (x <= hx && x > qx) {
                qx = x;
                if (x == hx) {
                    if (hy == p->y) return p;
                    if (hy == p->next->y) return p->next;
                }
                m = p->x < p->next->x ? p : p->next;
            }
        }
        p = p->next;
    } while (p != outer);
    if (!m) return nullptr;
    if (hx == qx) return m;  // the hole touches the edge

    // Vertices inside the triangle (hole, crossing, candidate) would block the bridge: take the one
    // at the smallest angle to the ray instead.
    const Node* stop = m;
    const float mx = m->x;
    const float my = m->y;
    float tanMin = std::numeric_limits<float>::infinity();
    p = m;
    do {
        if (hx >= p->x && p->x >= mx && hx != p->x &&
            pointInTriangle(hy < my ? hx : qx, hy, mx, my, hy < my ? qx : hx, hy, p->x, p->y)) {
            const float tanCur = std::abs(hy - p->y) / (hx - p->x);
            if (locallyInside(p, hole) &&
                (tanCur < tanMin || (tanCur == tanMin && (p->x > m->x || sectorContainsSector(m, p))))) {
                m = p;
                tanMin = tanCur;
            }
        }
        p = p->next;
    } while (p != stop);
    return m;
}

// Cuts the ring along a–b into two rings (or joins a hole into the ring): copies of a and b close
// the second one. Returns the copy of b.
Node* Triangulator::splitRing(Node* a, Node* b) {
    Node* a2 = pool_.make(a->index, a->x, a->y);
    Node* b2 = pool_.make(b->index, b->x, b->y);
    Node* an = a->next;
    Node* bp = b->prev;
    a->next = b;
    b->prev = a;
    a2->next = an;
    an->prev = a2;
    b2->next = a2;
    a2->prev = b2;
    bp->next = b2;
    b2->prev = bp;
    return b2;
}

void Triangulator::emit(const Node* a, const Node* b, const Node* c) {
    out_.push_back(a->index);
    out_.push_back(b->index);
    out_.push_back(c->index);
}

bool Triangulator::isEar(const Node* ear) const {
    const Node* a = ear->prev;
    const Node* b = ear;
    const Node* c = ear->next;
    if (area(a, b, c) >= 0) return false;  // reflex
    // No reflex or flat vertex of the ring may lie inside the ear.
    for (const Node* p = ear->next->next; p != ear->prev; p = p->next) {
        if (pointInTriangle(a->x, a->y, b->x, b->y, c->x, c->y, p->x, p->y) && area(p->prev, p, p->next) >= 0)
            return false;
    }
    return true;
}

bool Triangulator::isEarHashed(const Node* ear) const {
    const Node* a = ear->prev;
    const Node* b = ear;
    const Node* c = ear->next;
    if (area(a, b, c) >= 0) return false;
    // Only vertices whose z-order lies within that of the ear's bounding box can be inside it.
    const float minTX = std::min({a->x, b->x, c->x});
    const float minTY = std::min({a->y, b->y, c->y});
    const float maxTX = std::max({a->x, b->x, c->x});
    const float maxTY = std::max({a->y, b->y, c->y});
    const u32 minZ = zOrder(minTX, minTY);
    const u32 maxZ = zOrder(maxTX, maxTY);
    const auto blocks = [&](const Node* p) {
        return p != ear->prev && p != ear->next && pointInTriangle(a->x, a->y, b->x, b->y, c->x, c->y, p->x, p->y) &&
               area(p->prev, p, p->next) >= 0;
    };
    for (const Node* p = ear->nextZ; p && p->z <= maxZ; p = p->nextZ)
        if (blocks(p)) return false;
    for (const Node* p = ear->prevZ; p && p->z >= minZ; p = p->prevZ)
        if (blocks(p)) return false;
    return true;
}

Node* Triangulator::cureLocalIntersections(Node* start) {
    Node* p = start;
    do {
        Node* a = p->prev;
        Node* b = p->next->next;
        // The edge (a, p) crosses the edge (p.next, b): cut the triangle (a, p, b) off.
        if (!samePosition(a, b) && segmentsIntersect(a, p, p->next, b) && locallyInside(a, b) && locallyInside(b, a)) {
            emit(a, p, b);
            removeNode(p);
            removeNode(p->next);
            p = start = b;
        }
        p = p->next;
    } while (p != start);
    return filterPoints(p);
}

void Triangulator::splitAndClip(Node* start) {
    Node* a = start;
    do {
        for (Node* b = a->next->next; b != a->prev; b = b->next) {
            if (a->index != b->index && isValidDiagonal(a, b)) {
                Node* c = splitRing(a, b);
                a = filterPoints(a, a->next);
                c = filterPoints(c, c->next);
                // a before c, as the pending jobs run last in, first out.
                pending_.push_back({c, 0});
                pending_.push_back({a, 0});
                return;
            }
        }
        a = a->next;
    } while (a != start);
}

void Triangulator::clip(Node* ear, int pass) {
    if (!ear) return;
    if (pass == 0 && hashing_) indexCurve(ear);
    Node* stop = ear;
    while (ear->prev != ear->next) {
        Node* prev = ear->prev;
        Node* next = ear->next;
        if (hashing_ ? isEarHashed(ear) : isEar(ear)) {
            emit(prev, ear, next);
            removeNode(ear);
            // Skipping the next vertex gives fewer sliver triangles.
            ear = next->next;
            stop = next->next;
            continue;
        }
        ear = next;
        if (ear == stop) {
            // A full turn without an ear.
            if (pass == 0) {
                pending_.push_back({filterPoints(ear), 1});
            } else if (pass == 1) {
                pending_.push_back({cureLocalIntersections(filterPoints(ear)), 2});
            } else {
                splitAndClip(ear);
            }
            break;
        }
    }
}

// Interleaves the bits of the two 15-bit coordinates of a point scaled to the ring's bounding box.
u32 Triangulator::zOrder(float x, float y) const {
    const auto spread = [](u32 v) {
        v = (v | (v << 8)) & 0x00FF00FFu;
        v = (v | (v << 4)) & 0x0F0F0F0Fu;
        v = (v | (v << 2)) & 0x33333333u;
        v = (v | (v << 1)) & 0x55555555u;
        return v;
    };
    const auto scaled = [&](float value, float minimum) {
        const float cell = 32767.0f * (value - minimum) * inverseSize_;
        // Coordinates spanning more than the float range give NaN or infinity here: keep them on the grid.
        return cell >= 0 ? static_cast<u32>(std::min(cell, 32767.0f)) : 0u;
    };
    return spread(scaled(x, minX_)) | (spread(scaled(y, minY_)) << 1);
}

// Sorts the ring's nodes into a z-ordered list (a linked-list merge sort).
void Triangulator::indexCurve(Node* start) {
    Node* p = start;
    do {
        p->z = zOrder(p->x, p->y);
        p->prevZ = p->prev;
        p->nextZ = p->next;
        p = p->next;
    } while (p != start);
    p->prevZ->nextZ = nullptr;
    p->prevZ = nullptr;

    Node* list = p;
    for (int inSize = 1;; inSize *= 2) {
        Node* q = nullptr;
        p = list;
        list = nullptr;
        Node* tail = nullptr;
        int merges = 0;
        while (p) {
            ++merges;
            q = p;
            int pSize = 0;
            for (int i = 0; i < inSize; ++i) {
                ++pSize;
                q = q->nextZ;
                if (!q) break;
            }
            int qSize = inSize;
            while (pSize > 0 || (qSize > 0 && q)) {
                Node* e;
                if (pSize == 0) {
                    e = q;
                    q = q->nextZ;
                    --qSize;
                } else if (qSize == 0 || !q) {
                    e = p;
                    p = p->nextZ;
                    --pSize;
                } else if (p->z <= q->z) {
                    e = p;
                    p = p->nextZ;
                    --pSize;
                } else {
                    e = q;
                    q = q->nextZ;
                    --qSize;
                }
                if (tail)
                    tail->nextZ = e;
                else
                    list = e;
                e->prevZ = tail;
                tail = e;
            }
            p = q;
        }
        tail->nextZ = nullptr;
        if (merges <= 1) return;
    }
}

void Triangulator::run(const std::vector<std::vector<Vec2f>>& rings, bool hashing) {
    Node* outer = linkRing(rings[0], true);
    if (!outer || outer->prev == outer->next) return;  // fewer than three vertices
    if (rings.size() > 1) outer = eliminateHoles(rings, outer);

    hashing_ = hashing;
    if (hashing_) {
        float maxX = outer->x;
        float maxY = outer->y;
        minX_ = outer->x;
        minY_ = outer->y;
        for (const Node* p = outer->next; p != outer; p = p->next) {
            minX_ = std::min(minX_, p->x);
            minY_ = std::min(minY_, p->y);
            maxX = std::max(maxX, p->x);
            maxY = std::max(maxY, p->y);
        }
        const float size = std::max(maxX - minX_, maxY - minY_);
        inverseSize_ = size != 0 && std::isfinite(size) ? 1 / size : 0;
    }
    clipAll(outer);
}

void Triangulator::clipAll(Node* start) {
    pending_.push_back({start, 0});
    while (!pending_.empty()) {
        const Job job = pending_.back();
        pending_.pop_back();
        clip(job.ring, job.pass);
    }
}

}  // namespace

std::vector<u16> triangulateRings(const std::vector<std::vector<Vec2f>>& rings) {
    std::vector<u16> indices;
    if (rings.empty()) return indices;
    std::size_t total = 0;
    for (const auto& ring : rings) {
        total += ring.size();
        for (Vec2f p : ring)
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return indices;
    }
    if (total > MaxTriangulatedPoints) return indices;

    // Hashing pays above 80 points; the pool and the output are sized from the rings counted until
    // then.
    int budget = 80;
    std::size_t counted = 0;
    for (std::size_t i = 0; budget >= 0 && i < rings.size(); ++i) {
        budget -= static_cast<int>(rings[i].size());
        counted += rings[i].size();
    }
    indices.reserve(counted + rings[0].size());
    Triangulator triangulator(3 * counted / 2, indices);
    triangulator.run(rings, budget < 0);
    return indices;
}

}  // namespace visual
