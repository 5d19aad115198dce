#include "assembling/registration.h"

#include <memory>

#include "assembling/manager/manager.h"
#include "assembling/strip/strip_color.h"
#include "assembling/strip/strip_color_panel.h"
#include "assembling/strip/strip_media.h"
#include "assembling/strip/strip_media_panel.h"
#include "assembling/strip/strip_registry.h"
#include "assembling/strip/strip_settings_panel.h"
#include "assembling/strip/strip_text.h"
#include "assembling/strip/strip_timer.h"
#include "assembling/strip/strip_timer_display.h"
#include "assembling/strip/strip_timer_panel.h"
#include "assembling/strip/transition_window.h"
#include "gui/layout/layout_contract.h"
#include "workspace/media/assembling.h"
#include "workspace/workspace.h"

namespace assembling {

void registerStripTypes() {
    registerStripType(StripType::color, [](Manager& manager, Shared<Track> track) -> Shared<Strip> {
        return std::make_shared<StripColor>(manager, std::move(track));
    });
    registerStripType(StripType::media, [](Manager& manager, Shared<Track> track) -> Shared<Strip> {
        return std::make_shared<StripMedia>(manager, std::move(track));
    });
    registerStripType(StripType::text, [](Manager& manager, Shared<Track> track) -> Shared<Strip> {
        return std::make_shared<StripText>(manager, std::move(track));
    });
    registerStripType(StripType::timer, [](Manager& manager, Shared<Track> track) -> Shared<Strip> {
        return std::make_shared<StripTimer>(manager, std::move(track));
    });
}

void registerLibrary(PlayerHostLookup hostOf) {
    registerStripTypes();
    media::setAssemblingModelFactory(
        [hostOf = std::move(hostOf)](Workspace& workspace,
                                     media::Assembling& media) mutable -> uniqptr<media::AssemblingModel> {
            PlayerHost* host = hostOf ? hostOf(workspace) : nullptr;
            if (!host) return nullptr;
            return std::make_unique<Manager>(workspace, media, *host);
        });
}

void registerLayoutContracts(gui::LayoutContracts& contracts) {
    contracts.add(stripColorLayoutContract());
    contracts.add(stripTimerLayoutContract());
    contracts.add(timerDisplayLayoutContract());
    contracts.add(transitionWindowLayoutContract());
    contracts.add(stripGeneralLayoutContract());
    contracts.add(stripMediaVisualLayoutContract());
    contracts.add(stripMediaAudioLayoutContract());
}

}  // namespace assembling
