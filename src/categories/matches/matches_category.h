#pragma once
// The matches of the open workspace: an entity list of matches over a dark background, and the
// edit card of the match last selected or created in the settings panel. Searching, sorting,
// creating, duplicating and removing happen inside the list; the category wires list and card.

#include "app/categories/category.h"
#include "util/types.h"

namespace app {
class Program;
}

class EntityList;
class EntityEditor;

namespace category {

class Matches final : public app::Category {
public:
    struct P;

    explicit Matches(app::Program& program);
    ~Matches() override;

    EntityList& list();
    const EntityEditor& editCard() const;

private:
    uniqptr<P> p_;
};

}  // namespace category
