#include <algorithm>
#include <iterator>

#include "util/json/array.h"
#include "util/json/object_access.h"

namespace ojson::detail {

void absorb(ValuePtr& earlier, ValuePtr later) {
    if (!later) return;
    if (!earlier || earlier->type() != later->type()) {
        earlier = std::move(later);
        return;
    }
    // Same kind: read into the earlier value, which keeps its identity.
    switch (earlier->type()) {
        case Type::Object: {
            auto& added = ObjectAccess::members(static_cast<Object&>(*later));
            appendMembers(static_cast<Object&>(*earlier), added, DuplicateKeys::Merge);
            break;
        }
        case Type::Array: {
            auto& into = static_cast<Array&>(*earlier).payload();
            auto& from = static_cast<Array&>(*later).payload();
            into.insert(into.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
            break;
        }
        case Type::String:
            static_cast<String&>(*earlier).payload().swap(static_cast<String&>(*later).payload());
            break;
        case Type::Binary:
            static_cast<Binary&>(*earlier).payload().swap(static_cast<Binary&>(*later).payload());
            break;
        case Type::Number: {
            const auto& from = static_cast<const Number&>(*later);
            auto& into = static_cast<Number&>(*earlier);
            if (from.isFloat())
                into.setDouble(from.toDouble());
            else
                into.setInt64(from.toInt64());
            break;
        }
        case Type::Boolean:
            static_cast<Boolean&>(*earlier).set(static_cast<const Boolean&>(*later).value());
            break;
        case Type::Null:
            break;
    }
}

namespace {

bool strictlyAscending(std::span<const Member> members) {
    for (std::size_t i = 1; i < members.size(); ++i)
        if (!(members[i - 1].key < members[i].key)) return false;
    return true;
}

void appendInOrder(std::vector<Member>& members, std::span<Member> added) {
    // Grow geometrically: an object may receive many small batches of repeated keys.
    std::size_t needed = members.size() + added.size();
    if (needed > members.capacity()) members.reserve(std::max(needed, members.capacity() * 2));
    members.insert(members.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
}

void sortAndFold(std::vector<Member>& members, DuplicateKeys rule);

void stableSortByKey(std::vector<Member>& members) {
    // Typical objects are small: an insertion sort needs no buffer, where std::stable_sort
    // would allocate one for every object read out of order.
    constexpr std::size_t kInsertionLimit = 32;
    if (members.size() <= kInsertionLimit) {
        for (std::size_t i = 1; i < members.size(); ++i) {
            if (!(members[i].key < members[i - 1].key)) continue;
            Member moving = std::move(members[i]);
            std::size_t j = i;
            for (; j > 0 && moving.key < members[j - 1].key; --j) members[j] = std::move(members[j - 1]);
            members[j] = std::move(moving);
        }
        return;
    }
    std::stable_sort(members.begin(), members.end(), [](const Member& a, const Member& b) { return a.key < b.key; });
}

// Folds the values of one run of equal keys, in reading order, into the run's first value.
// Consecutive objects are merged as one batch so that many repeats of a key holding a large
// object cost one sort, not one per repeat.
void foldRun(std::span<Member> run, DuplicateKeys rule) {
    ValuePtr& base = run.front().value;
    std::vector<Member> batch;
    auto flush = [&] {
        if (batch.empty()) return;
        auto& into = ObjectAccess::members(static_cast<Object&>(*base));
        appendInOrder(into, batch);
        batch.clear();
        sortAndFold(into, DuplicateKeys::Merge);
    };
    for (Member& later : run.subspan(1)) {
        if (rule == DuplicateKeys::Replace) {
            base = std::move(later.value);
        } else if (base && later.value && base->is(Type::Object) && later.value->is(Type::Object)) {
            auto& added = ObjectAccess::members(static_cast<Object&>(*later.value));
            appendInOrder(batch, added);
            added.clear();
        } else {
            flush();
            absorb(base, std::move(later.value));
        }
    }
    flush();
}

// Stable sort, then fold each run of equal keys into its first member.
void sortAndFold(std::vector<Member>& members, DuplicateKeys rule) {
    if (strictlyAscending(members)) return;
    stableSortByKey(members);
    std::size_t kept = 0;
    for (std::size_t begin = 0; begin < members.size();) {
        std::size_t end = begin + 1;
        while (end < members.size() && members[end].key == members[begin].key) ++end;
        if (end - begin > 1) foldRun(std::span(members).subspan(begin, end - begin), rule);
        if (kept != begin) members[kept] = std::move(members[begin]);
        ++kept;
        begin = end;
    }
    members.erase(members.begin() + static_cast<std::ptrdiff_t>(kept), members.end());
}

}  // namespace

void appendMembers(Object& target, std::span<Member> added, DuplicateKeys rule) {
    if (added.empty()) return;
    auto& members = ObjectAccess::members(target);
    const bool inOrder =
        strictlyAscending(added) && (members.empty() || members.back().key < added.front().key);
    appendInOrder(members, added);
    if (!inOrder) sortAndFold(members, rule);
}

}  // namespace ojson::detail
