#include "assembling/strip/strip_context.h"

#include "assembling/strip/strip_context_media.h"

namespace assembling {

StripContext::StripContext(PlayerHost* program, Weak<ManagerContext> managerContext, Strip* strip)
    : program(program), strip(strip), manager_context(std::move(managerContext)) {}

StripContext::~StripContext() = default;

StripContextMedia& StripContext::mediaContext() {
    if (!media_context) media_context = std::make_unique<StripContextMedia>(*this);
    return *media_context;
}

}  // namespace assembling
