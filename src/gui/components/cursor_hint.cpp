#include "gui/components/cursor_hint.h"

#include "gui/root.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/text.h"
#include "util/co/watcher.h"
#include "util/signal.h"

namespace gui {

namespace {

constexpr Vec2f kOffset{16.0f, 0.0f};
constexpr float kStackSpacing = 32.0f;
constexpr float kSlide = 10.0f;
constexpr float kFadeSeconds = 1.0f;
constexpr float kBackgroundAlpha = 0.5f;

// The hint token: every flash hint still fading holds one more reference to it, so its use count
// tells how many of them are on the screen. (The program has one GUI root; the token stands for
// the one the root's state would hold.)
const Shared<char>& hintToken() {
    static const Shared<char> token = std::make_shared<char>(0);
    return token;
}

// What a hint's callbacks hold; releasing the last holder takes the row away.
struct HintState {
    Shared<Flow> row;
    std::vector<Shared<Image>> icons;
    Shared<Text> text;
    // Scope of the per-frame callback of a pinned hint.
    WatcherMaster frameScope;

    ~HintState() {
        if (row && row->root) row->scheduleRemoval();
    }
};

}  // namespace

long flashCursorHintCount() { return hintToken().use_count() - 1; }

CursorHintHandle showCursorHint(const CursorHintParams& params, CursorHintFlags flags) {
    Widget* top = params.anchor ? params.anchor->getTopWidget() : nullptr;
    if (!top) throw std::bad_weak_ptr();
    const Shared<Widget> topRef = top->shared_from_this();
    Root* root = top->root.get();

    auto state = std::make_shared<HintState>();
    state->row = makeChild<Flow>(*topRef);
    Shared<char> token = hintToken();
    // Not counting this reference and the holder's own: the flash hints on the screen.
    const float stacked = static_cast<float>(token.use_count() - 2);
    const Vec2f mouse = root ? root->getMousePos() : Vec2f{};
    const Vec2f start = mouse + Vec2f{kOffset.x, kStackSpacing * stacked};

    Flow& row = *state->row;
    row.setPosition(start);
    row.setInnerAlignVert(AlignVert::Center);
    row.setBackgroundPadding({8, 16, 4, 8});
    row.setSpacing(4);
    row.setDirection(FlowDirection::Right);
    for (const Shared<Texture>& icon : params.icons) {
        auto image = makeChild<Image>(row);
        image->setDimensions({18, 18});
        image->setTexture(icon);
        state->icons.push_back(image);
    }
    state->text = makeChild<Text>(row);
    state->text->setFont("thick");
    state->text->setText(params.text);

    CursorHintHandle handle = std::make_shared<char>(0);
    if (flags.pinned) {
        row.setBackgroundColor({0, 0, 0, kBackgroundAlpha});
        if (root && root->onFrame) {
            const bool follow = flags.follow != 0;
            Weak<void> alive = handle;
            HintState* raw = state.get();
            root->onFrame->subscribe(raw->frameScope, [state, alive, follow, root]() mutable {
                if (!state) return;
                if (alive.expired()) {
                    // The subscription is erased after this emission; the state goes now.
                    state->frameScope.cancelAll();
                    state.reset();
                    return;
                }
                if (follow) state->row->setPosition(root->getMousePos() + kOffset);
            });
        }
        return handle;
    }

    const Vec3f color = params.color;
    state->row->scheduleTimer(Easing::InQuad, kFadeSeconds,
                              [state, color, start, token = std::move(token)](float p) {
                                  state->row->setPosition({start.x + kSlide * p, start.y});
                                  state->row->setBackgroundColor({0, 0, 0, (1.0f - p) * kBackgroundAlpha});
                                  const Vec4f faded{color.x, color.y, color.z, 1.0f - p};
                                  for (const Shared<Image>& icon : state->icons) icon->setColor(faded);
                                  state->text->setColor(faded);
                              });
    return handle;
}

void flashCursorHint(const CursorHintParams& params) { showCursorHint(params, {}); }

}  // namespace gui
