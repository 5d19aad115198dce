#include "util/mesh/edge_counter.h"

#include <algorithm>
#include <functional>

namespace {

std::size_t hashPoint(Vec2f p) {
    const std::hash<float> hash;
    return hash(p.x) ^ (hash(p.y) << 1);
}

}  // namespace

std::size_t EdgeCounter::EdgeHash::operator()(const Edge& edge) const {
    const std::size_t first = hashPoint(edge.a);
    const std::size_t second = hashPoint(edge.b);
    return std::min(first, second) ^ (std::max(first, second) << 1);
}

bool EdgeCounter::EdgeEqual::operator()(const Edge& first, const Edge& second) const {
    return (first.a == second.a && first.b == second.b) || (first.a == second.b && first.b == second.a);
}

void EdgeCounter::add(Vec2f a, Vec2f b, float attributeA, float attributeB) {
    const Edge edge{a, b};
    const auto [it, inserted] = index_.try_emplace(edge, entries_.size());
    if (inserted) {
        entries_.push_back({edge, attributeA, attributeB, 1});
    } else {
        ++entries_[it->second].count;
    }
}

u32 EdgeCounter::count(Vec2f a, Vec2f b) const {
    const auto it = index_.find(Edge{a, b});
    return it == index_.end() ? 0 : entries_[it->second].count;
}

void EdgeCounter::clear() {
    entries_.clear();
    index_.clear();
}
