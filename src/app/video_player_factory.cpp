#include "app/video_player_factory.h"

#include "gui/widget.h"

namespace app {

namespace {

PlayerHost::PlayerFactory& factorySlot() {
    static PlayerHost::PlayerFactory factory;
    return factory;
}

EntityShaderFactory& shaderFactorySlot() {
    static EntityShaderFactory factory;
    return factory;
}

}  // namespace

void setEntityShaderFactory(EntityShaderFactory factory) { shaderFactorySlot() = std::move(factory); }

EntityShaderFactory* entityShaderFactory() {
    EntityShaderFactory& factory = shaderFactorySlot();
    return factory ? &factory : nullptr;
}

void setVideoPlayerFactory(PlayerHost::PlayerFactory factory) { factorySlot() = std::move(factory); }

PlayerHost::PlayerFactory* videoPlayerFactory() {
    PlayerHost::PlayerFactory& factory = factorySlot();
    return factory ? &factory : nullptr;
}

}  // namespace app
