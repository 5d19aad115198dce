#pragma once
// The teams and the players of the open workspace side by side, each in an entity list, with the
// edit card of the team or player last selected or created in the settings panel (one card at a
// time). Selecting a player narrows the teams to that player's team; deselecting shows them all.

#include "app/categories/category.h"
#include "util/types.h"

namespace app {
class Program;
}

class EntityList;
class EntityEditor;

namespace category {

class PlayersAndTeams final : public app::Category {
public:
    struct P;

    explicit PlayersAndTeams(app::Program& program);
    ~PlayersAndTeams() override;

    EntityList& teamList();
    EntityList& playerList();
    const EntityEditor& teamEditCard() const;
    const EntityEditor& playerEditCard() const;

private:
    uniqptr<P> p_;
};

}  // namespace category
