#include "assembling/strip/strip_context.h"

#include "assembling/strip/strip_context_media.h"
#include "assembling/strip/strip_timer_display.h"
#include "visual/text_appearance.h"

namespace assembling {

StripContext::StripContext(PlayerHost* program, Weak<ManagerContext> managerContext, Strip* strip)
    : program(program), strip(strip), manager_context(std::move(managerContext)) {}

StripContext::~StripContext() = default;

StripContextMedia& StripContext::mediaContext() {
    if (!media_context) media_context = std::make_unique<StripContextMedia>(*this);
    return *media_context;
}

visual::TextRenderState& StripContext::textContext() {
    if (!text_context) text_context = std::make_unique<visual::TextRenderState>();
    return *text_context;
}

}  // namespace assembling
