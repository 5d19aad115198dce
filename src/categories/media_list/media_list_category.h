#pragma once
// The media list screen: the workspace's media browser card in the category area, the video
// player beside it previewing the media the user picks, the browsed directory's name in the top
// panel, created media opened in their editors, and the question to locate a moved file.

#include "app/categories/category.h"
#include "app/categories/category_args.h"
#include "util/types.h"

namespace app {
class Program;
}

namespace category {

class MediaList final : public app::Category {
public:
    MediaList(app::Program& program, Optional<MediaListArgs> args);
    ~MediaList() override;

    struct P;
    P& impl() { return *p_; }

private:
    uniqptr<P> p_;
};

}  // namespace category
