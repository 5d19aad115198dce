// Playback contexts and frame stepping: what a montage clip asks of its montage.

#include <algorithm>

#include "assembling/manager/manager.h"
#include "assembling/manager/manager_context.h"
#include "assembling/strip/strip.h"
#include "assembling/strip/strip_context.h"
#include "gui/animation/animation_context.h"

namespace assembling {

namespace {

// The strip's length when it answers during the call.
std::optional<u64> durationAnsweredNow(Strip& strip, StripContext* context) {
    auto answer = std::make_shared<std::optional<u64>>();
    strip.getDuration(context, [answer](u64 frames) { *answer = frames; });
    return *answer;
}

}  // namespace

// ---- ManagerContext ----

ManagerContext::~ManagerContext() = default;

Shared<StripContext> ManagerContext::getStripContext(Strip& strip) {
    auto it = stripContexts.find(&strip);
    if (it != stripContexts.end()) return it->second;
    // shared_from_this raises bad_weak_ptr for a context nobody holds by a shared pointer.
    auto context = std::make_shared<StripContext>(&manager.host(), Weak<ManagerContext>(shared_from_this()), &strip);
    stripContexts.emplace(&strip, context);
    return context;
}

void ManagerContext::forgetStrip(const Strip& strip) {
    audioBuffers.erase(&strip);
    stripContexts.erase(&strip);
}

float ManagerContext::currentTime() const { return static_cast<float>(frame) / manager.framerate(); }

std::size_t ManagerContext::pendingLoadCount() {
    std::erase_if(pendingLoads, [](const Weak<StripContext>& entry) { return entry.expired(); });
    return pendingLoads.size();
}

// ---- the registry and the queries ----

Shared<ManagerContext> Manager::getContext(const void* owner) {
    Shared<ManagerContext>& slot = contexts_[owner];
    if (!slot) slot = std::make_shared<ManagerContext>(*this);
    return slot;
}

void Manager::removeContext(const void* owner) { contexts_.erase(owner); }

i64 Manager::currentFrame(const Shared<ManagerContext>& context) const { return std::max<i64>(context->frame, 0); }

bool Manager::isStripActive(const Shared<ManagerContext>& context, Strip& strip) const {
    const i64 length = static_cast<i64>(durationAnsweredNow(strip, nullptr).value_or(1));
    const i64 position = strip.getPosition();
    return position <= context->frame && context->frame < position + length;
}

std::vector<Shared<Strip>> Manager::stripsActiveAt(const Shared<ManagerContext>& context) const {
    std::vector<Shared<Strip>> out;
    for (std::size_t i = 0; i < strips_.size(); ++i) {
        if (isStripActive(context, *strips_[i])) out.push_back(strips_[i]);
    }
    return out;
}

i64 Manager::getTotalDuration(const Shared<ManagerContext>& context) {
    i64 total = 0;
    for (std::size_t i = 0; i < strips_.size(); ++i) {
        Strip& strip = *strips_[i];
        Shared<StripContext> stripContext = context->getStripContext(strip);
        // A strip that cannot tell its length yet counts ten frames.
        const i64 length = static_cast<i64>(durationAnsweredNow(strip, stripContext.get()).value_or(10));
        total = std::max(total, strip.getPosition() + length);
    }
    return total;
}

int Manager::setFrame(const Shared<ManagerContext>& context, i64 frame, bool force) {
    animationContext_->setFrame(static_cast<i32>(frame));
    const i64 current = context->frame;
    if (frame == current && !force) return 2;
    const bool sequential = frame == current + 1 || frame == current;
    if (!sequential) context->audioBuffers.clear();
    context->frame = frame;
    for (std::size_t i = 0; i < strips_.size(); ++i) {
        const Shared<Strip> strip = strips_[i];
        Shared<StripContext> stripContext = context->getStripContext(*strip);
        if (!sequential) strip->resetContext(*stripContext);
        if (strip->updateFrame(*stripContext, frame, {}) == 3) return 3;
    }
    return 0;
}

bool Manager::isFrameReady(const Shared<ManagerContext>& context) {
    for (std::size_t i = 0; i < strips_.size(); ++i) {
        const Shared<Strip> strip = strips_[i];
        if (!isStripActive(context, *strip)) continue;
        if (!strip->isFrameReady(*context->getStripContext(*strip))) return false;
    }
    return true;
}

void Manager::dropStripAudio(const Shared<ManagerContext>& context, const Strip& strip) {
    context->audioBuffers.erase(&strip);
}

}  // namespace assembling
