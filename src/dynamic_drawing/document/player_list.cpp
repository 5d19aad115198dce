#include "dynamic_drawing/document/player_list.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "dynamic_drawing/document/player.h"

namespace dynamic_drawing {

Shared<Player> PlayerList::add(bool autoId) {
    auto player = std::make_shared<Player>(*document_);
    players_.push_back(player);
    if (autoId) {
        i32 id = 0;
        while (std::any_of(players_.begin(), players_.end(), [id](const Shared<Player>& p) { return p->id() == id; }))
            ++id;
        player->setId(id);
        player->setName(fmt::format("{}", id));
    }
    return player;
}

void PlayerList::removeAt(std::size_t index) {
    if (index >= players_.size()) throw std::out_of_range("player index out of range");
    players_.erase(players_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace dynamic_drawing
