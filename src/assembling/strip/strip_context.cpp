#include "assembling/strip/strip_context.h"

namespace assembling {

StripContext::~StripContext() = default;

}  // namespace assembling
