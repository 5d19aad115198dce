#pragma once
// The ordered players of one drawing document. The list holds one shared reference per player;
// every player it makes belongs to its document.

#include <vector>

#include "util/types.h"

namespace dynamic_drawing {

class DrawingDocument;
class Player;

class PlayerList {
public:
    explicit PlayerList(DrawingDocument& document) : document_(&document) {}

    std::size_t count() const { return players_.size(); }
    // Raises std::out_of_range for an index not below the count.
    const Shared<Player>& at(std::size_t index) const { return players_.at(index); }
    // Appends a new player. With autoId it takes the smallest id no other player holds, counted
    // from 0, and that number as its name; else its id stays -1.
    Shared<Player> add(bool autoId);
    // Later players move up by one.
    void removeAt(std::size_t index);

    auto begin() const { return players_.begin(); }
    auto end() const { return players_.end(); }

private:
    DrawingDocument* document_;
    std::vector<Shared<Player>> players_;
};

}  // namespace dynamic_drawing
