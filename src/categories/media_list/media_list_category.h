#pragma once
// The media list category: the workspace's media browser with its trash, until the category's
// own screen (player beside the list) is built.

#include "app/categories/category.h"
#include "util/types.h"

class CardMediaList;
namespace gui {
class Widget;
}

namespace app {

class Program;

class MediaListCategory final : public Category {
public:
    MediaListCategory(Program& program, gui::Widget& categoryPanel);
    ~MediaListCategory() override;

    CardMediaList* card() const { return card_.get(); }

private:
    uniqptr<CardMediaList> card_;
};

}  // namespace app
